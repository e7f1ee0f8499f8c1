#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Verbose, Info, Warning, Error };

class Clock;

// The one diagnostic channel. Lines go to the console and to the log file of the data
// folder, each stamped with the simulated time of the running application (real seconds of
// its clock, paused or not); tests read the bare text back through a sink. The game's
// "verbose" lines are written at Verbose level; whether to write them at all is the
// caller's switch (AdIDs.DebugLogs).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Verbose(std::string_view text) { Write(LogLevel::Verbose, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Builds a line from any streamable parts: Log::Line(LogLevel::Info, "loaded ", n, " keys").
  template <class... Parts>
  static void Line(LogLevel level, const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    Write(level, out.str());
  }

  // The clock whose time stamps the lines; the application sets its own while it runs.
  // Without one, lines carry no time.
  static void SetClock(const Clock* clock);
  static void SetConsole(bool on);
  static void SetMinimumConsoleLevel(LogLevel level);
  // Appends every line to this file from now on; an empty path closes it.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Extra receivers (tests, the window's overlay). Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static const char* LevelName(LogLevel level);
};

}  // namespace eng
