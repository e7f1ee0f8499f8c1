/*
 * Fans each log line out to the console, an optional file and the registered sinks, all kept in
 * one process-wide state. Only the console filters by level; the file and the sinks receive
 * everything. Nothing here takes a lock.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <system_error>

namespace eng {
namespace {

struct LogState {
  bool console = true;
  LogLevel consoleLevel = LogLevel::Verbose;
  std::FILE* file = nullptr;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
};

// Built on first use, so logging also works from the initializers of other static objects.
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
  if (s.console && level >= s.consoleLevel) {
    std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(out, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
    std::fflush(out);
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  // Sinks run in the order they were added, since ids only grow. A sink must not remove itself
  // during this call: that would invalidate the loop's iterator.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetConsole(bool on) { State().console = on; }
void Log::SetMinimumConsoleLevel(LogLevel level) { State().consoleLevel = level; }

bool Log::OpenFile(const std::string& path) {
  // The old file is closed first, so a failed open leaves no log file at all and the warning below
  // reaches just the console and sinks.
  CloseFile();
  if (path.empty()) return true;
  State().file = std::fopen(path.c_str(), "a");
  if (State().file) return true;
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
  int id = State().nextSink++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace eng
