/*
 * Looks at a path's file status before anything opens it, and turns what it finds into wording
 * that callers can put after the path. Both the reader and the append check rest on the same test,
 * where an empty answer means regular or absent. Only the reader tells those two apart, by asking
 * for the status itself first.
 */
#include "engine/core/RegularFile.h"

#include <fstream>
#include <ios>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Name(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block: return "a block device";
    case fs::file_type::character: return "a character device";
    default: return "something other than a file";
  }
}

}  // namespace

std::string RegularFile::Oddity(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, because a missing path may set ec as well and must still count as absent.
  // Links are followed, so a link to a regular file passes.
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) return {};
  if (ec) return "something that cannot be looked at (" + ec.message() + ")";
  return Name(status.type());
}

RegularFile::Read RegularFile::ReadAll(const fs::path& path, std::string& out, std::string& problem,
                                       std::uintmax_t maxBytes) {
  out.clear();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Absent leaves problem untouched; only Refused fills it.
  if (status.type() == fs::file_type::not_found) return Read::Absent;
  if (std::string odd = Oddity(path); !odd.empty()) {
    problem = "is " + odd + ", not a file";
    return Read::Refused;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    problem = "cannot be read (" + ec.message() + ")";
    return Read::Refused;
  }
  // A file of exactly maxBytes is still accepted.
  if (size > maxBytes) {
    problem = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may be";
    return Read::Refused;
  }
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      problem = "cannot be opened";
      return Read::Refused;
    }
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // Keeps only what arrived: if 10 bytes were measured and 6 read, out ends with 6 and the
    // result is Done. Bytes added after the measuring are not read, so out stays within maxBytes.
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
      problem = "cannot be read";
      return Read::Refused;
    }
  } catch (const std::ios_base::failure&) {
    // The file changed under us between the look and the read.
    out.clear();
    problem = "cannot be read";
    return Read::Refused;
  }
  return Read::Done;
}

bool RegularFile::MayAppend(const fs::path& path, std::string& problem) {
  std::string odd = Oddity(path);
  if (odd.empty()) return true;
  problem = "is " + odd + ", not a file";
  return false;
}

}  // namespace eng
