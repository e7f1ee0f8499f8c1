#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// The one gate every reader and appender of outside files goes through. Opening a FIFO
// blocks until someone writes to it, and reading a folder throws from deep inside the
// stream library, so nothing is opened until the path is known to be a regular file.
class RegularFile {
 public:
  enum class Read { Done, Absent, Refused };

  // What stands at `path` when it is there and is not a regular file ("a folder", "a FIFO",
  // ...); empty when it is a regular file or absent.
  static std::string Oddity(const std::filesystem::path& path);

  // The whole file into `out` when it is a regular file of at most `maxBytes`; otherwise
  // `problem` says why in words that follow the path ("is a folder, not a file").
  static Read ReadAll(const std::filesystem::path& path, std::string& out, std::string& problem,
                      std::uintmax_t maxBytes);

  // True when `path` may be opened for appending: absent (it will be made) or a regular
  // file; otherwise `problem` says what is there instead.
  static bool MayAppend(const std::filesystem::path& path, std::string& problem);
};

}  // namespace eng
