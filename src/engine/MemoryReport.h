#pragma once
// What the process holds in memory and what each cache keeps: one line a developer can read
// ("[Memory] ..." in the debug log once a minute, and the console's `memory` command), to
// tell growth with time from steps as new content is reached.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class MemoryReport {
 public:
  struct Process {
    size_t residentBytes = 0;
    size_t heapInUse = 0;   // handed out by malloc, all arenas
    size_t heapFree = 0;    // held by malloc but free
    size_t heapMapped = 0;  // large blocks malloc mapped on their own
  };
  static Process Now();
  // Hands the pages of freed memory back to the system, in every malloc arena: worker threads
  // free pictures in arenas of their own, whose free pages otherwise stay resident. Takes
  // under a millisecond.
  static void ReturnFreePages();

  // Each part names itself and tells its own figures ("texts 12 (1.3 MB)").
  using Part = std::function<std::string()>;
  void Add(Part part) { _parts.push_back(std::move(part)); }
  std::string Line() const;

  static std::string Megabytes(size_t bytes);

 private:
  std::vector<Part> _parts;
};

}  // namespace engine
