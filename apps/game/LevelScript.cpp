/*
 * Reads a text of timed actions into a list sorted by time and plays it back against the clock,
 * through the virtual input device, damage components, UI clicks and the application's pause and
 * quit calls. Loading goes in stages: the file's kind and size are checked, the stream is read up
 * to a limit, then the lines are parsed, and a failure at any stage leaves an empty script and a
 * message. Playback expects one RunDue call per frame with a time that never goes back. What lasts
 * longer than a frame (holds, a turn of the view, a stay in the background) is kept as state that
 * later calls wind down.
 */
#include "apps/game/LevelScript.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "apps/game/InputText.h"
#include "apps/game/RunOptions.h"
#include "engine/app/ApplicationPause.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavModule.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "game/actors/KillRouting.h"
#include "kit/combat/DamageReceiver.h"

namespace {

// The carriage return counts as blank so that files with Windows line ends read the same; the
// newline is absent because Parse has already split on it.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// The next word of `s`, which loses it and the blanks before it.
std::string_view Word(std::string_view& s) {
  s = Trim(s);
  size_t n = 0;
  while (n < s.size() && !Blank(s[n])) ++n;
  // The word is a view into the caller's text, valid only as long as that text is.
  std::string_view w = s.substr(0, n);
  s.remove_prefix(n);
  return w;
}

// The last word of `s`, which loses it and the blanks round it.
std::string_view LastWord(std::string_view& s) {
  s = Trim(s);
  // Scanning from the end lets names keep their spaces: "Throw Grenade 2" gives "2" and leaves
  // "Throw Grenade". With a single word the scan reaches 0 and `s` ends up empty.
  size_t n = s.size();
  while (n > 0 && !Blank(s[n - 1])) --n;
  std::string_view w = s.substr(n);
  s = Trim(s.substr(0, n));
  return w;
}

std::string Size(size_t bytes) { return std::to_string(bytes) + " bytes"; }

}  // namespace

bool LevelScript::Parse(std::string_view text, const std::string& file, LevelScript& out, std::string& error) {
  out = LevelScript();
  LevelScript script;  // handed over only when every line reads
  const std::string where = InputText::Path(file);
  if (text.size() > kMaxBytes) {
    error = where + ": " + Size(text.size()) + "; a script holds at most " + Size(kMaxBytes);
    return false;
  }
  int number = 0;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline has no `eol`; the whole rest is then taken, which ends the
    // loop.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++number;
    // Returns false so that a refusal is one `return fail(...)`.
    auto fail = [&](const std::string& why) {
      error = where + ":" + std::to_string(number) + ": " + why + ": '" + InputText::Excerpt(Trim(line)) + "'";
      return false;
    };
    // Checked before comments are skipped, so an overlong '#' line refuses the script too.
    if (line.size() > kMaxLineLength)
      return fail("the line is " + Size(line.size()) + " long; a line holds at most " + Size(kMaxLineLength));
    std::string_view rest = line;
    std::string_view first = Word(rest);
    // '#' counts only at the start of the line's first word; further on it is part of an argument.
    if (first.empty() || first[0] == '#') continue;
    Action a;
    a.line = number;
    if (!InputText::Real(first, 0, RunOptions::kMaxSeconds, a.at))
      return fail("the line must start with the seconds since start, a number from 0 to " +
                  std::to_string(static_cast<int64_t>(RunOptions::kMaxSeconds)));
    std::string_view action = Word(rest);
    if (action.empty()) return fail("no action after the seconds");
    rest = Trim(rest);
    // "how long" and the like: a number from the end of the line, named in the message.
    auto trailing = [&](std::string_view what, double low, double high, double& out) {
      // Each call takes one number off the end of `rest`, so callers ask for the last number
      // first, and what remains is the name.
      std::string_view w = LastWord(rest);
      if (InputText::Real(w, low, high, out)) return true;
      char range[64];
      std::snprintf(range, sizeof range, "%g to %g", low, high);
      // Fills in `error` here; callers then return plain false, since a second fail() would
      // overwrite this message.
      fail("'" + std::string(action) + "' needs " + std::string(what) + ", a number from " + range +
           (w.empty() ? std::string(", at the end") : ", not '" + InputText::Excerpt(w) + "'"));
      return false;
    };
    const std::string seconds = "how many seconds";
    if (action == "kill" || action == "quit") {
      if (!rest.empty()) return fail("'" + std::string(action) + "' takes no argument");
      a.kind = action == "kill" ? Action::Kind::Kill : Action::Kind::Quit;
    } else if (action == "press") {
      if (rest.empty()) return fail("'press' needs the name of a button");
      a.kind = Action::Kind::Press;
      a.argument = rest;
    } else if (action == "hold") {
      a.kind = Action::Kind::Hold;
      if (!trailing(seconds, 0, kMaxHoldSeconds, a.seconds)) return false;
      if (rest.empty()) return fail("'hold' needs the name of a button before the seconds");
      a.argument = rest;
    } else if (action == "axis") {
      a.kind = Action::Kind::Axis;
      double value = 0;
      // For "axis Move X 0.5 2" the seconds take the 2, the value takes the 0.5, and "Move X" is
      // left as the name.
      if (!trailing(seconds, 0, kMaxHoldSeconds, a.seconds) || !trailing("the value", -1, 1, value))
        return false;
      if (rest.empty()) return fail("'axis' needs the name of an axis before the value");
      a.argument = rest;
      a.value = static_cast<float>(value);
    } else if (action == "look") {
      a.kind = Action::Kind::Look;
      double yaw = 0, pitch = 0;
      // The pitch is written last and so read first: "look 30 -10" gives pitch -10, then yaw 30.
      if (!trailing("the pitch in degrees", -LookTurn::kMaxDegrees, LookTurn::kMaxDegrees, pitch) ||
          !trailing("the yaw in degrees", -LookTurn::kMaxDegrees, LookTurn::kMaxDegrees, yaw))
        return false;
      if (!rest.empty()) return fail("'look' takes the yaw and the pitch only");
      a.value = static_cast<float>(yaw);
      a.pitch = static_cast<float>(pitch);
    } else if (action == "fire") {
      a.kind = Action::Kind::Fire;
      if (!trailing(seconds, 0, kMaxHoldSeconds, a.seconds)) return false;
      if (!rest.empty()) return fail("'fire' takes the seconds only");
    } else if (action == "background") {
      // A phone call or a switch to another app: the game goes to the background and back.
      a.kind = Action::Kind::Background;
      if (!trailing(seconds, 0, kMaxHoldSeconds, a.seconds)) return false;
      if (!rest.empty()) return fail("'background' takes the seconds only");
    } else if (action == "spawn") {
      a.kind = Action::Kind::Spawn;
      std::string_view w = LastWord(rest);
      if (!InputText::Whole(w, 1, kMaxSpawnCount, a.count))
        return fail("'spawn' needs how many copies, a whole number from 1 to " + std::to_string(kMaxSpawnCount) +
                    (w.empty() ? std::string(", at the end") : ", not '" + InputText::Excerpt(w) + "'"));
      if (rest.empty()) return fail("'spawn' needs the name of a prefab before the count");
      std::string why;
      // Checked while parsing, so a bad name refuses the script at the start instead of failing
      // when its moment comes.
      if (!eng::Resources::IsContentName(rest, why)) return fail("the prefab name " + why);
      a.argument = rest;
    } else {
      return fail("unknown action '" + InputText::Excerpt(action) +
                  "' (kill, press, hold, axis, look, fire, spawn, background or quit)");
    }
    script.actions_.push_back(std::move(a));
  }
  // RunDue stops at the first action not yet due, so the list must be in time order whatever the
  // order of the lines. The sort is stable: two actions at 5 s run in the order they were written.
  std::stable_sort(script.actions_.begin(), script.actions_.end(),
                   [](const Action& x, const Action& y) { return x.at < y.at; });
  out = std::move(script);
  return true;
}

bool LevelScript::Parse(std::istream& in, const std::string& file, LevelScript& out, std::string& error) {
  // Reading stops one chunk past the limit: enough to refuse an oversized script without
  // holding all of it.
  std::string text;
  char chunk[4096];
  // The limit is 256 chunks of 4096 bytes. A script of exactly that size goes round once more,
  // reads nothing and ends; a longer one stops at most 4096 bytes past the limit.
  while (text.size() <= kMaxBytes) {
    in.read(chunk, sizeof chunk);
    // The last read is usually short and marks the stream as failed, so its bytes are appended
    // before the stream is tested.
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
  // Reaching the end of the file also stops the loop; only `bad` means the reading itself broke.
  if (in.bad()) {
    out = LevelScript();
    error = InputText::Path(file) + ": reading failed";
    return false;
  }
  return Parse(std::string_view(text), file, out, error);
}

bool LevelScript::Load(const std::string& path, LevelScript& out, std::string& error) {
  namespace fs = std::filesystem;
  out = LevelScript();
  const std::string where = "--script " + InputText::Path(path);
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Tested before `ec`, because a missing file can set `ec` as well and would then get the vaguer
  // message.
  if (status.type() == fs::file_type::not_found) {
    error = where + ": no such file";
    return false;
  }
  if (ec) {
    error = where + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  if (fs::is_directory(status)) {
    error = where + ": a folder, not a script file";
    return false;
  }
  // A pipe or a device has no fixed size and could block the read or never end.
  if (!fs::is_regular_file(status)) {
    error = where + ": not a regular file";
    return false;
  }
  // Refused on its size before a byte is read, so the message names the file's own size.
  if (const std::uintmax_t bytes = fs::file_size(path, ec); !ec && bytes > kMaxBytes) {
    error = where + ": " + std::to_string(bytes) + " bytes; a script holds at most " + Size(kMaxBytes);
    return false;
  }
  // Binary mode keeps the bytes as they are in the file, so the size limit counts the same bytes
  // in both checks.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = where + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  // A file whose size could not be asked, or that grew since, still meets the limit in the stream
  // reader and the parser.
  return Parse(in, path, out, error);
}

// The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
// under 1, and an action at 1 s still runs on that frame.
void LevelScript::RunDue(double now) {
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) Run(actions_[next_++], now);
  // After the actions: a hold of 0 s still reaches the game as a press on one frame.
  eng::VirtualInput& device = eng::Input::Virtual();
  // A drive holds either a button or an axis; the other handle is empty and tests false, which
  // decides how it is let go.
  std::erase_if(drives_, [&](const Drive& d) {
    if (d.until > now + 1e-9) return false;
    if (d.button) device.Release(d.button);
    else device.SetAxis(d.axis, 0);
    return true;
  });
  // Comes after the holds are let go, so a turn under way overwrites the 0 that an ending hold put
  // on the same look axis.
  Turn();
  if (backAt_ >= 0 && backAt_ <= now + 1e-9) {
    // Back to -1 so that the next background action sends a new pause. A stay of 0 s is paused and
    // resumed within one RunDue call.
    backAt_ = -1;
    eng::Log::Line(eng::LogLevel::Info, "script: back from the background");
    eng::SendApplicationPause(eng::Application::Current(), false);
  }
}

void LevelScript::Turn() {
  eng::VirtualInput& device = eng::Input::Virtual();
  if (!turn_.active()) {
    // The last share of a turn must last for the next frame, so the axes are centred one call
    // after the turn ends, and only once.
    if (lookSet_) {
      device.SetAxis(lookX_, 0);
      device.SetAxis(lookY_, 0);
      lookSet_ = false;
    }
    return;
  }
  if (!lookX_) {
    lookX_ = eng::Input::AxisId("Mouse X");
    lookY_ = eng::Input::AxisId("Mouse Y");
  }
  eng::Vector2 axes = turn_.Next(LookTurn::MainCameraDegreesPerUnit());
  device.SetAxis(lookX_, axes.x);
  device.SetAxis(lookY_, axes.y);
  lookSet_ = true;
}

void LevelScript::Kill(const Action& a) {
  using eng::Log;
  using eng::LogLevel;
  // Ends at the first receiver still alive, so one kill line hits one enemy; dead ones that still
  // carry the tag are passed over.
  for (eng::GameObject* enemy : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
    for (DamageReceiver* r : enemy->GetComponentsInChildren<DamageReceiver>()) {
      if (!r->alive()) continue;
      // Read before the blow, because the log line needs the amount dealt: 30 points left means 31
      // damage.
      float hitPoints = r->hitPointsLeft();
      r->ApplyDamage(hitPoints + 1, nullptr, false);
      Log::Line(LogLevel::Info, "script: ", a.at, " s: ", enemy->name(), " takes ", hitPoints + 1,
                " lethal damage", r->alive() ? " and lives on" : "");
      return;
    }
  }
  // Reached only when no tagged enemy has a living damage receiver.
  if (KillRouting::KillOne()) Log::Line(LogLevel::Info, "script: ", a.at, " s: an enemy dies");
  else Log::Line(LogLevel::Warning, "script line ", a.line, ": kill: no living enemy");
}

void LevelScript::Spawn(const Action& a) {
  using eng::Log;
  using eng::LogLevel;
  eng::GameObject* player = eng::GameObject::FindWithTag("Player");
  if (!player) {
    Log::Line(LogLevel::Warning, "script line ", a.line, ": spawn: no player to spawn round");
    return;
  }
  const eng::Vector3 centre = player->transform().position();
  eng::NavModule* nav = eng::Application::Find<eng::NavModule>();
  const eng::NavMesh* mesh = nav ? nav->mesh() : nullptr;
  // The draws come from the shared generator, so a spawn line changes what its other users draw
  // next.
  eng::Random& random = eng::Random::Shared();
  int made = 0, offMesh = 0;
  for (int i = 0; i < a.count; ++i) {
    // A point that a path from the player reaches: a roof or a walled yard would hold an
    // enemy that never joins the fight. A few draws find one on any level worth playing.
    eng::Vector3 at = centre;
    bool found = false;
    for (int attempt = 0; attempt < 16 && !found; ++attempt) {
      float angle = random.Range(0.0f, 6.2831853f);
      float distance = random.Range(kSpawnNearest, kSpawnFarthest);
      // The angle runs from +z towards +x, at the player's height: angle 0 and distance 30 give a
      // point 30 along z.
      eng::Vector3 want = centre + eng::Vector3{std::sin(angle) * distance, 0, std::cos(angle) * distance};
      // Without a navigation mesh nothing can be checked, so the first draw is taken as it is.
      if (!mesh) {
        at = want;
        found = true;
        break;
      }
      eng::NavPath path = mesh->FindPath(centre, want);
      if (path.status != eng::NavPath::Status::Complete || path.corners.empty()) continue;
      // The path's end is used instead of the point drawn, which may lie off the mesh.
      at = path.corners.back();
      // The path's end may lie nearer than the point drawn. Down to 22.5 m (25 * 0.9) is accepted;
      // anything closer to the player is drawn again.
      found = glm::length(at - centre) >= kSpawnNearest * 0.9f;
    }
    if (!found) {
      // `at` may still be the player's own position here, so this copy is left out and counted for
      // the log.
      ++offMesh;
      continue;
    }
    eng::GameObject* copy = eng::Prefabs::Instantiate(a.argument, at, eng::math::Identity());
    if (!copy) {
      Log::Line(LogLevel::Warning, "script line ", a.line, ": spawn: the prefab '", a.argument,
                "' cannot be made; nothing spawned");
      // The remaining copies would ask for the same prefab, so the whole action ends.
      return;
    }
    copy->SetActive(true);
    ++made;
  }
  Log::Line(LogLevel::Info, "script: ", a.at, " s: spawned ", made, " '", a.argument, "' round the player",
            offMesh ? " (" + std::to_string(offMesh) + " found no reachable place)" : std::string());
}

void LevelScript::Run(const Action& a, double now) {
  using eng::Log;
  using eng::LogLevel;
  eng::VirtualInput& device = eng::Input::Virtual();
  // A hold lasts its seconds from the frame it starts on. A button or axis held again
  // before its hold is over stays held until the later end.
  auto hold = [&](eng::InputButton button, eng::InputAxis axis) {
    // Counted from `now`, not from `a.at`: a 1 s hold written for 2 s that starts on a frame at
    // 2.01 ends at 3.01.
    double until = now + a.seconds;
    // Each handle is tested before its index is compared, so an empty button or axis never matches
    // another empty one.
    for (Drive& d : drives_)
      if ((button && d.button.index == button.index) || (axis && d.axis.index == axis.index)) {
        d.until = std::max(d.until, until);
        return;
      }
    drives_.push_back({button, axis, until});
  };
  switch (a.kind) {
    case Action::Kind::Kill: Kill(a); break;
    case Action::Kind::Hold:
    case Action::Kind::Fire: {
      // "fire" and "hold Fire" resolve to the same button and so share one drive.
      eng::InputButton button = eng::Input::ButtonId(a.kind == Action::Kind::Fire ? "Fire" : a.argument);
      device.Press(button);
      hold(button, {});
      Log::Line(LogLevel::Info, "script: ", a.at, " s: holds '",
                a.kind == Action::Kind::Fire ? "Fire" : a.argument, "' for ", a.seconds, " s");
      break;
    }
    case Action::Kind::Axis: {
      eng::InputAxis axis = eng::Input::AxisId(a.argument);
      // The new value applies at once even when the axis is already held, while the end is the
      // later of the two: 1 for 5 s, then 0.5 for 1 s at second 2, stays at 0.5 until second 5.
      device.SetAxis(axis, a.value);
      hold({}, axis);
      Log::Line(LogLevel::Info, "script: ", a.at, " s: holds axis '", a.argument, "' at ", a.value, " for ",
                a.seconds, " s");
      break;
    }
    case Action::Kind::Look:
      // Only adds to the turn; RunDue calls Turn after the actions, so the first share goes out in
      // the same call.
      turn_.Add(a.value, a.pitch);
      Log::Line(LogLevel::Info, "script: ", a.at, " s: looks ", a.value, " degrees right, ", a.pitch, " up");
      break;
    case Action::Kind::Press: {
      // Looked up when the action runs, so the object need not exist when the script is loaded.
      eng::GameObject* target = eng::GameObject::Find(a.argument);
      if (!target) {
        Log::Line(LogLevel::Warning, "script line ", a.line, ": press: no active object named '", a.argument, "'");
        break;
      }
      auto result = eng::UI::ClickObject(*target);
      if (result) Log::Line(LogLevel::Info, "script: ", a.at, " s: pressed '", a.argument, "'");
      else
        Log::Line(LogLevel::Warning, "script line ", a.line, ": press '", a.argument, "': the click went to ",
                  result.hit ? "'" + result.hit->name() + "'" : std::string("nothing"), " instead");
      break;
    }
    case Action::Kind::Spawn: Spawn(a); break;
    case Action::Kind::Background:
      Log::Line(LogLevel::Info, "script: ", a.at, " s: the game goes to the background for ", a.seconds, " s");
      // Overlapping stays are merged into one pause and one resume: 10 s from second 5 and 2 s
      // from second 6 end together at second 15.
      if (backAt_ < 0) eng::SendApplicationPause(eng::Application::Current(), true);
      backAt_ = std::max(backAt_, now + a.seconds);
      break;
    case Action::Kind::Quit:
      Log::Line(LogLevel::Info, "script: ", a.at, " s: quit");
      // Only a request: other actions due in the same RunDue call still run after it.
      eng::Application::Current().RequestQuit();
      break;
  }
}
