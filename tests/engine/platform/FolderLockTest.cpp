/*
 * Checks that a folder lock has one holder at a time, is freed by release or by the holder's
 * death, and tells a busy folder from one that cannot be locked. Busy() separates the two
 * failures, and Error() carries the text for the second.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/FolderLock.h"
#include "support/TempFolder.h"

namespace {

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheNextOneGetsItOnRelease) {
  TempFolder folder;
  FolderLock first;
  FolderLock second;
  ASSERT_TRUE(first.TryLock(folder.Path())) << first.Error();
  EXPECT_FALSE(second.TryLock(folder.Path()));
  EXPECT_TRUE(second.Busy());
  EXPECT_FALSE(second.IsLocked());

  first.Unlock();
  EXPECT_TRUE(second.TryLock(folder.Path())) << second.Error();
  EXPECT_FALSE(second.Busy());
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held;
    char ok = held.TryLock(folder.Path()) ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    // The child must neither return into the test framework nor run the destructor of its lock;
    // only the signal ends it.
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  char ok = 0;
  // Blocks until the child has tried the lock, so the parent cannot get in first.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  FolderLock mine;
  EXPECT_FALSE(mine.TryLock(folder.Path()));
  EXPECT_TRUE(mine.Busy());

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.TryLock(folder.Path())) << mine.Error();
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileIsAnErrorNotBusy) {
  TempFolder folder;
  FolderLock lock;
  EXPECT_FALSE(lock.TryLock(folder.Path() / "missing"));
  EXPECT_FALSE(lock.Busy());
  EXPECT_NE(lock.Error().find("missing"), std::string::npos) << lock.Error();
}

}  // namespace
