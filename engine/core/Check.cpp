#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
#if defined(STRIKEHOUND_CHECKS_FATAL) || !defined(NDEBUG)
bool fatal_ = true;
#else
bool fatal_ = false;
#endif
}  // namespace


void Check::SetFatal(bool fatal) { fatal_ = fatal; }
bool Check::fatal() { return fatal_; }

void Check::Fail(const char* file, int line, const char* condition, std::string_view detail) {
  std::string text = std::string("engine check failed at ") + file + ":" + std::to_string(line) + ": " + condition;
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  Log::Error(text);
  if (!fatal_) return;
  // The console may be off; the reason must reach whoever sees the abort.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace eng
