#pragma once
#include <cstddef>
#include <string>

namespace eng {

// Rebuilds a database file from its write-ahead log alone, for a log whose database file is
// gone. Possible only when the log holds every page of the database as of its last finished
// commit (a store that never reached a checkpoint does); the rebuilt file is that database,
// byte for byte. The log is only read.
class WalRebuilder {
 public:
  // Writes the database to `outPath` (replacing it) and true, or false with `reason`.
  static bool Rebuild(const std::string& walPath, const std::string& outPath, std::string& reason);

  // A log larger than this is refused rather than read into memory: the game's own logs are
  // checkpointed at about 4 MB.
  static constexpr size_t kMaxLogBytes = size_t{64} << 20;
};

}  // namespace eng
