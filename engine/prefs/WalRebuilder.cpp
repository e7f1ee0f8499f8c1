/*
 * Turns a write-ahead log into a database file in three stages: the whole log is read into memory,
 * its header and frames are checked against one running checksum, and the newest committed copy of
 * each page is written out in page order. Pages are tracked as offsets into the log buffer, so
 * that buffer has to outlive the write. Any failure returns false with a reason, and the output
 * file is not touched until every page has been found.
 */
#include "engine/prefs/WalRebuilder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

// The log's layout, as SQLite documents it: a 32-byte header, then frames of a 24-byte
// header and one page. Every field is big-endian; the checksums run over 32-bit words in the
// byte order the magic number names, chained from the header through every frame.
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
// The lowest bit is left clear here; in a log it is set when the checksum words are big-endian, so
// both variants are accepted by masking that bit.
constexpr uint32_t kMagic = 0x377f0682;
constexpr uint32_t kVersion = 3007000;

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

uint32_t LittleEndian(const unsigned char* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// Two running sums that wrap at 32 bits. Each depends on the other, so both the order of the words
// and the order of the Add calls matter.
struct Checksum {
  bool bigEndian;
  uint32_t s0 = 0, s1 = 0;
  void Add(const unsigned char* data, size_t size) {
    // Takes eight bytes at a time and would ignore a shorter tail; the callers pass 24, 8 or a
    // whole page, all multiples of eight.
    for (size_t i = 0; i + 8 <= size; i += 8) {
      s0 += (bigEndian ? BigEndian(data + i) : LittleEndian(data + i)) + s1;
      s1 += (bigEndian ? BigEndian(data + i + 4) : LittleEndian(data + i + 4)) + s0;
    }
  }
  bool Matches(const unsigned char* stored) const {
    return BigEndian(stored) == s0 && BigEndian(stored + 4) == s1;
  }
};

bool ReadAll(const std::string& path, std::vector<unsigned char>& bytes, std::string& reason) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    reason = "cannot read " + path + ": " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  unsigned char chunk[1 << 16];
  size_t n = 0;
  constexpr size_t kLimit = WalRebuilder::kMaxLogBytes;
  // Reading stops once the limit is passed, so an oversized log costs at most one chunk more than
  // the limit in memory.
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0 && bytes.size() <= kLimit)
    bytes.insert(bytes.end(), chunk, chunk + n);
  bool failed = std::ferror(in);
  std::fclose(in);
  if (failed)
    reason = "cannot read " + path;
  else if (bytes.size() > kLimit)
    reason = "the log is larger than any store the game writes";
  return !failed && bytes.size() <= kLimit;
}

bool WriteAll(const std::string& path, const std::vector<unsigned char>& log,
              const std::vector<size_t>& pageAt, size_t pageSize, std::string& reason) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t i = 0; ok && i < pageAt.size(); ++i) {
    const unsigned char* page = log.data() + pageAt[i];
    for (size_t done = 0; ok && done < pageSize;) {
      ssize_t n = ::write(fd, page + done, pageSize - done);
      // A write may be interrupted or take only part of a page, so the loop goes on from the bytes
      // already done.
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
  }
  // It replaces the only other copy of the data only after it is on the disk.
  ok = ok && ::fsync(fd) == 0;
  // The message is built before close and unlink, which could change errno.
  if (!ok) reason = "cannot write " + path + ": " + std::error_code(errno, std::generic_category()).message();
  if (fd >= 0) ::close(fd);
  if (!ok) ::unlink(path.c_str());
  return ok;
}

}  // namespace

bool WalRebuilder::Rebuild(const std::string& walPath, const std::string& outPath, std::string& reason) {
  std::vector<unsigned char> log;
  if (!ReadAll(walPath, log, reason)) return false;
  if (log.size() < kHeaderSize) {
    reason = "the log is " + std::to_string(log.size()) + " bytes, shorter than its header";
    return false;
  }
  const unsigned char* h = log.data();
  uint32_t magic = BigEndian(h);
  uint32_t pageSize = BigEndian(h + 8);
  if ((magic & ~1u) != kMagic || BigEndian(h + 4) != kVersion) {
    reason = "the log does not start with a log header";
    return false;
  }
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
    reason = "the log names a page size of " + std::to_string(pageSize);
    return false;
  }
  Checksum sum{(magic & 1) != 0};
  sum.Add(h, kHeaderSize - 8);
  if (!sum.Matches(h + 24)) {
    reason = "the log header's checksum does not match";
    return false;
  }

  // Only frames up to the last valid commit count; a frame with stale salts or a broken
  // checksum ends the log, as it does for SQLite.
  std::unordered_map<uint32_t, size_t> pending, committed;
  uint32_t pages = 0;
  // With 4096-byte pages a frame is 4120 bytes: the first starts at 32 with its page at 56, the
  // second at 4152. A cut-off last frame fails the loop's bound and is ignored.
  const size_t frameSize = kFrameHeaderSize + pageSize;
  for (size_t at = kHeaderSize; at + frameSize <= log.size(); at += frameSize) {
    const unsigned char* f = log.data() + at;
    uint32_t page = BigEndian(f);
    uint32_t sizeAfterCommit = BigEndian(f + 4);
    if (page == 0 || std::string_view(reinterpret_cast<const char*>(f + 8), 8) !=
                         std::string_view(reinterpret_cast<const char*>(h + 16), 8))
      break;
    sum.Add(f, 8);
    sum.Add(f + kFrameHeaderSize, pageSize);
    if (!sum.Matches(f + 16)) break;
    // A later frame for the same page replaces the earlier one, but only reaches the committed map
    // when a commit frame follows.
    pending[page] = at + kFrameHeaderSize;
    if (sizeAfterCommit != 0) {
      for (const auto& [p, offset] : pending) committed[p] = offset;
      pending.clear();
      pages = sizeAfterCommit;
    }
  }
  if (pages == 0) {
    reason = "the log holds no finished commit";
    return false;
  }
  std::vector<size_t> pageAt;
  // The page count comes from the log and may be huge, so the reservation is capped by the pages
  // really found.
  pageAt.reserve(std::min<size_t>(pages, committed.size()));
  // Pages past the final size, left from before the database shrank, are skipped.
  for (uint32_t p = 1; p <= pages; ++p) {
    auto it = committed.find(p);
    if (it == committed.end()) {
      reason = "the log holds " + std::to_string(committed.size()) + " of the " + std::to_string(pages) +
               " pages of the store; the others were only in the missing file";
      return false;
    }
    pageAt.push_back(it->second);
  }
  return WriteAll(outPath, log, pageAt, pageSize, reason);
}

}  // namespace eng
