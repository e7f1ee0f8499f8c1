#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {

FolderLock::State FolderLock::Take(const std::string& path, std::string& reason) {
  Release();
  // Close-on-exec: a program the game starts must not keep the folder locked after it quits.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    reason = std::error_code(errno, std::generic_category()).message();
    return state_ = State::Failed;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return state_ = State::Held;
  int error = errno;
  ::close(fd_);
  fd_ = -1;
  reason = std::error_code(error, std::generic_category()).message();
  return state_ = error == EWOULDBLOCK ? State::InUse : State::Unsupported;
}

void FolderLock::Release() {
  // The file stays: removing it would let a third copy lock a new file while a second still
  // holds the old one.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Free;
}

}  // namespace eng
