/*
 * Gathers process figures from /proc and glibc's allocator and joins them with the texts of the
 * added parts into one line. Figures that cannot be read stay zero.
 */
#include "engine/MemoryReport.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>

namespace engine {

MemoryReport::Process MemoryReport::Now() {
  Process p;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    unsigned long size = 0, resident = 0;
    // Both numbers are in pages: 2560 resident pages of 4096 bytes give 10485760 bytes, printed as
    // 10.0 MB.
    if (std::fscanf(statm, "%lu %lu", &size, &resident) == 2) {
      p.residentBytes = static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    }
    std::fclose(statm);
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  // uordblks leaves out the mapped blocks, so they are added here; heapMapped is thus a share of
  // heapInUse and must not be summed with it.
  p.heapInUse = info.uordblks + info.hblkhd;
  p.heapFree = info.fordblks;
  p.heapMapped = info.hblkhd;
#endif
  return p;
}

void MemoryReport::ReturnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::string MemoryReport::Megabytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

std::string MemoryReport::Line() const {
  const Process p = Now();
  std::string line = "resident " + Megabytes(p.residentBytes) + ", heap in use " + Megabytes(p.heapInUse) +
                     " (mapped " + Megabytes(p.heapMapped) + "), heap free " + Megabytes(p.heapFree);
  for (const Part& part : _parts) {
    const std::string text = part();
    if (!text.empty()) line += ", " + text;
  }
  return line;
}

}  // namespace engine
