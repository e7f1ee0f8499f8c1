#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A level played from a file, one action per line: "<seconds> <action> [argument]", the
// seconds counted in real time since the start of the run. Actions: "kill" (one living
// enemy dies through the kill routing), "press <object name>" (a pointer click on that
// button, through the same hit test as a finger), "quit". Blank lines and lines starting
// with '#' are skipped. A bad line refuses the whole script: a line skipped would shift
// every later action out of the moment it was written for.
class LevelScript {
 public:
  struct Action {
    double at = 0;
    enum class Kind { Kill, Press, Quit } kind = Kind::Kill;
    std::string argument;
    int line = 0;
  };

  // A script is typed by hand: a megabyte of it is already far past any level.
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr size_t kMaxLineLength = 1000;

  // False with `error` naming the file and line when a line is not an action; messages quote
  // at most a short excerpt of the line.
  static bool Parse(std::string_view text, const std::string& file, LevelScript& out, std::string& error);
  static bool Parse(std::istream& in, const std::string& file, LevelScript& out, std::string& error);
  // Also false for a folder, a missing, unreadable or oversized file.
  static bool Load(const std::string& path, LevelScript& out, std::string& error);

  // Runs every action due at `now` (seconds of real time since start).
  void RunDue(double now);
  bool finished() const { return next_ >= actions_.size(); }
  const std::vector<Action>& actions() const { return actions_; }

 private:
  void Run(const Action& a);
  std::vector<Action> actions_;
  size_t next_ = 0;
};
