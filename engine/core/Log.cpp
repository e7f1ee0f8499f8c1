/*
 * Fans each log line out to the console, an optional file and registered sinks, all held in one
 * process-wide state. The console and file get the line with its level and, once a clock is set, a
 * time stamp; sinks get the bare level and text. Opening a file first closes the previous one.
 */
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <system_error>

#include "engine/core/Clock.h"

namespace eng {
namespace {

struct LogState {
  bool console = true;
  LogLevel consoleLevel = LogLevel::Verbose;
  std::FILE* file = nullptr;
  const Clock* clock = nullptr;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
};

// Built on the first call, so code running during static initialization can already log.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose: return "verbose";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  const char* name = LevelName(level);
  // A reader follows the run by its own clock: the simulated one, not the machine's.
  char stamp[32] = "";
  // A reading of 12.5 gives "[  12.500 s] "; without a clock the stamp stays empty.
  if (s.clock) std::snprintf(stamp, sizeof stamp, "[%8.3f s] ", s.clock->unscaledTime());
  // The minimum level filters the console only; the file and sinks receive every level.
  if (s.console && level >= s.consoleLevel) {
    std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
    std::fprintf(out, "%s[%s] %.*s\n", stamp, name, static_cast<int>(text.size()), text.data());
    std::fflush(out);
  }
  if (s.file) {
    std::fprintf(s.file, "%s[%s] %.*s\n", stamp, name, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  // Sinks run in id order, and one must not remove itself here, as that would erase the entry the
  // loop stands on.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

// Only the pointer is kept, so pass null before the clock is destroyed.
void Log::SetClock(const Clock* clock) { State().clock = clock; }
void Log::SetConsole(bool on) { State().console = on; }
void Log::SetMinimumConsoleLevel(LogLevel level) { State().consoleLevel = level; }

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  // An empty path means no file and counts as success.
  if (path.empty()) return true;
  if (std::string problem; !RegularFile::MayAppend(path, problem)) {
    Line(LogLevel::Warning, "log: cannot open the log file ", path, " (it ", problem,
         "); this run's lines are not kept in a file");
    return false;
  }
  State().file = std::fopen(path.c_str(), "a");
  if (State().file) return true;
  // Taken before logging, which may overwrite errno.
  std::string why = std::error_code(errno, std::generic_category()).message();
  Line(LogLevel::Warning, "log: cannot open the log file ", path, " (", why,
       "); this run's lines are not kept in a file");
  return false;
}

void Log::CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

int Log::AddSink(Sink sink) {
  // Ids are not reused after removal.
  int id = State().nextSink++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace eng
