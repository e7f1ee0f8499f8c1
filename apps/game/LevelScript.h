#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/game/LookTurn.h"
#include "engine/input/InputEvent.h"

// A level played from a file, one action per line: "<seconds> <action> [arguments]", the
// seconds counted in real time since the start of the run. Actions:
//   kill                        one living enemy takes lethal damage through its damage
//                               component (a stand-in without one dies through the kill routing)
//   press <object name>         a pointer click on that button, through the same hit test as a finger
//   hold <button> <seconds>     holds a named button ("Forward", "Throw Grenade") that long
//   axis <name> <value> <seconds>  holds a named axis at -1..1 that long, then centres it
//   look <yaw> <pitch>          turns the view by that many degrees (right, up) through the
//                               look axes, over as many frames as the look speed needs
//   fire <seconds>              holds "Fire" that long
//   spawn <prefab> <count>      makes that many copies of a prefab of content/prefabs (enemies
//                               join the fight) on the navigation mesh, on a ring 25-40 m round
//                               the player
//   quit
// Everything goes through the virtual input device, the way a person's fingers would.
// Names may hold spaces: the numbers are the last words of the line. Blank lines and lines
// starting with '#' are skipped. A bad line refuses the whole script: a line skipped would
// shift every later action out of the moment it was written for.
class LevelScript {
 public:
  struct Action {
    double at = 0;
    enum class Kind { Kill, Press, Quit, Hold, Axis, Look, Fire, Spawn, Background } kind = Kind::Kill;
    std::string argument;  // press: the object; hold: the button; axis: the axis; spawn: the prefab
    double seconds = 0;    // hold, axis, fire, background
    float value = 0;       // axis: the value; look: the yaw
    float pitch = 0;       // look
    int count = 0;         // spawn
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

  // A held button or axis lasts a week at most, like the run itself.
  static constexpr double kMaxHoldSeconds = 7 * 24 * 3600.0;
  // Copies one spawn line makes at most: a crowd past this is no longer a level to play.
  static constexpr int kMaxSpawnCount = 100;
  // The ring round the player that spawned copies stand on.
  static constexpr float kSpawnNearest = 25, kSpawnFarthest = 40;

  // Runs every action due at `now` (seconds of real time since start), lets go of holds
  // that are over and hands the look axes this frame's share of a turn. Called once after
  // every frame: what it tells the input device reaches the game in the next frame.
  void RunDue(double now);
  // Every action has run and nothing is held any more.
  bool finished() const {
    return next_ >= actions_.size() && drives_.empty() && !turn_.active() && !lookSet_ && backAt_ < 0;
  }
  const std::vector<Action>& actions() const { return actions_; }

 private:
  // A button or axis the script holds until `until`.
  struct Drive {
    eng::InputButton button;
    eng::InputAxis axis;
    double until = 0;
  };
  void Run(const Action& a, double now);
  void Kill(const Action& a);
  void Spawn(const Action& a);
  void Turn();
  std::vector<Action> actions_;
  size_t next_ = 0;
  std::vector<Drive> drives_;
  LookTurn turn_;
  bool lookSet_ = false;  // the look axes are off centre
  double backAt_ = -1;    // when the game comes back from the background; -1: it is not there
  eng::InputAxis lookX_, lookY_;
};
