#pragma once
#include <string>

namespace eng {

// An exclusive advisory lock (flock) on one file, held until Release() or destruction. The
// kernel drops it when the process dies however it dies, so a crashed game never leaves its
// folder locked. Never waits.
class FolderLock {
 public:
  enum class State { Free, Held, InUse, Unsupported, Failed };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates the file if needed and tries once. InUse: another open of it holds the lock.
  // Unsupported: the file system keeps no locks (nothing is held). Failed: the file could
  // not be made; `reason` says why.
  State Take(const std::string& path, std::string& reason);
  void Release();
  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Free;
};

}  // namespace eng
