// The runner's readers of what a person types, under libFuzzer: the input read as a level
// script, and the same bytes split at NUL into a command line. Beyond not crashing, each
// reader keeps its promises: a script that reads holds finite, sorted times in range; a
// refusal is one short line and leaves nothing half read; options that parse are in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "apps/game/LevelScript.h"
#include "apps/game/RunOptions.h"

namespace {

constexpr size_t kLongestMessage = 300;

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckMessage(const std::string& m) { Check(!m.empty() && m.size() <= kLongestMessage && m.find('\n') == m.npos); }

void Script(std::string_view text) {
  LevelScript script;
  std::string error;
  if (!LevelScript::Parse(text, "fuzz.txt", script, error)) {
    CheckMessage(error);
    Check(script.actions().empty());
    return;
  }
  double last = 0;
  for (const LevelScript::Action& a : script.actions()) {
    Check(std::isfinite(a.at) && a.at >= last && a.at <= RunOptions::kMaxSeconds && a.line >= 1);
    using Kind = LevelScript::Action::Kind;
    Check((a.kind == Kind::Press || a.kind == Kind::Hold || a.kind == Kind::Axis) == !a.argument.empty());
    Check(std::isfinite(a.seconds) && a.seconds >= 0 && a.seconds <= LevelScript::kMaxHoldSeconds);
    Check(std::isfinite(a.value) && std::isfinite(a.pitch));
    Check(a.kind != Kind::Axis || (a.value >= -1 && a.value <= 1));
    Check(std::fabs(a.value) <= LookTurn::kMaxDegrees && std::fabs(a.pitch) <= LookTurn::kMaxDegrees);
    last = a.at;
  }
}

void CommandLine(std::string_view text) {
  std::vector<std::string> args{"game"};
  for (size_t from = 0; from <= text.size();) {
    size_t nul = text.find('\0', from);
    if (nul == text.npos) nul = text.size();
    args.emplace_back(text.substr(from, nul - from));
    from = nul + 1;
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  RunOptions o = RunOptions::Parse(static_cast<int>(argv.size()), argv.data());
  for (const std::string& e : o.errors) CheckMessage(e);
  if (!o.errors.empty()) return;
  Check(o.fixedDt >= RunOptions::kMinFixedDt && o.fixedDt <= RunOptions::kMaxFixedDt);
  Check(!o.seconds || (*o.seconds >= 0 && *o.seconds <= RunOptions::kMaxSeconds));
  Check(!o.level || (*o.level >= 0 && *o.level <= RunOptions::kMaxLevel));
  Check(!o.buildIndex || *o.buildIndex >= 0);
  int64_t frames = o.FramesToRun();
  Check(frames >= 0 && frames <= RunOptions::kMaxFrames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Script(text);
  CommandLine(text);
  return 0;
}
