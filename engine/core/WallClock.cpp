/*
 * Turns moments into ISO 8601 text and back, and reads the present one from the system clock. The
 * instant counts in UTC and the offset travels beside it: printing adds the offset before
 * splitting seconds into calendar fields, parsing joins the fields and subtracts it. The two
 * day-count helpers serve one direction each, so they must stay exact inverses.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, which puts a leap day last: 1970-01-01 becomes day 306 of year 1969
  // and yields 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term keeps day 146096, the era's
  // last, in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

std::string LocalDateTime::ToIso8601() const {
  using namespace std::chrono;
  int64_t secs = duration_cast<seconds>(instant.time_since_epoch()).count() +
                 int64_t{utcOffsetMinutes} * 60;
  // Rounds down, so rem is not negative before 1970: -1 second gives day -1 and rem 86399, printed
  // as 23:59:59.
  int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
  int64_t rem = secs - days * 86400;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  int off = utcOffsetMinutes;
  char sign = off < 0 ? '-' : '+';
  if (off < 0) off = -off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld%c%02d:%02d",
                static_cast<long long>(y), m, d, static_cast<long long>(rem / 3600),
                static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60), sign,
                off / 60, off % 60);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso8601(const std::string& text) {
  int y, mo, d, h, mi, s, oh = 0, om = 0;
  char sign = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                  &consumed) != 6)
    return std::nullopt;
  std::string rest = text.substr(static_cast<size_t>(consumed));
  if (rest == "Z") {
    sign = '+';
  } else if (std::sscanf(rest.c_str(), "%c%2d:%2d", &sign, &oh, &om) != 3 ||
             (sign != '+' && sign != '-')) {
    return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || oh > 23 || om > 59)
    return std::nullopt;
  int offset = (oh * 60 + om) * (sign == '-' ? -1 : 1);
  int64_t local = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                  h * 3600 + mi * 60 + s;
  LocalDateTime out;
  // The fields are local time, so 09:15:02+01:00 is stored as 08:15:02 UTC.
  out.instant = std::chrono::system_clock::time_point(std::chrono::seconds(local - offset * 60));
  out.utcOffsetMinutes = offset;
  return out;
}

double LocalDateTime::DaysSince(const LocalDateTime& earlier) const {
  using namespace std::chrono;
  // Offsets play no part, and the fraction stays: 36 hours give 1.5.
  return duration<double>(instant - earlier.instant).count() / 86400.0;
}

LocalDateTime SystemWallClock::Now() const {
  LocalDateTime out;
  out.instant = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(out.instant);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds, positive east of Greenwich, and includes any daylight saving in force
  // at that instant.
  out.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return out;
}

}  // namespace eng
