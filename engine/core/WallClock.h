#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace eng {

// A moment of the local calendar: the instant and the local offset from UTC at it.
struct LocalDateTime {
  std::chrono::system_clock::time_point instant;
  int utcOffsetMinutes = 0;

  // ISO 8601 with offset, to the second: "2026-12-23T09:15:02+01:00". Always parses back
  // to the same instant, whatever the machine's locale.
  std::string ToIso8601() const;
  static std::optional<LocalDateTime> ParseIso8601(const std::string& text);
  // Whole days elapsed from `earlier` to this moment (negative if earlier is later).
  double DaysSince(const LocalDateTime& earlier) const;
};

// Dates (first start, day unlocks, ad pacing) come from here, never from the frame clock.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

// A wall clock that tests set and move by hand.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(LocalDateTime start) : now_(start) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime t) { now_ = t; }
  void Advance(std::chrono::seconds s) { now_.instant += s; }

 private:
  LocalDateTime now_;
};

}  // namespace eng
