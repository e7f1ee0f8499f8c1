#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
  bool console = true;
  LogLevel consoleLevel = LogLevel::Verbose;
  std::FILE* file = nullptr;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
};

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
    std::fprintf(out, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
    std::fflush(out);
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetConsole(bool on) { State().console = on; }
void Log::SetMinimumConsoleLevel(LogLevel level) { State().consoleLevel = level; }

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  if (path.empty()) return true;
  State().file = std::fopen(path.c_str(), "a");
  return State().file != nullptr;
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
