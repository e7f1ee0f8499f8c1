/*
 * Holds the run's graphics level in one file-local integer, which SetLevel changes only after a
 * range check.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace eng {

namespace {
int current = QualitySettings::kDefaultLevel;
const bool reset = Statics::OnReset([] { current = QualitySettings::kDefaultLevel; });
}  // namespace

int QualitySettings::level() { return current; }

bool QualitySettings::SetLevel(int level) {
  if (level < 0 || level >= kLevels) {
    Log::Line(LogLevel::Warning, "quality level ", level, " is not one of 0 to ", kLevels - 1, "; staying at ",
              current, " (", name(current), ")");
    return false;
  }
  // Compared before the assignment, so choosing the current level again succeeds without a log
  // line.
  if (level != current) Log::Line(LogLevel::Info, "quality level ", level, " (", name(level), ")");
  current = level;
  return true;
}

std::string_view QualitySettings::name(int level) {
  // Indexing does no bounds check of its own, so name(4) must take the "?" branch.
  return level >= 0 && level < kLevels ? kNames[static_cast<size_t>(level)] : std::string_view("?");
}

}  // namespace eng
