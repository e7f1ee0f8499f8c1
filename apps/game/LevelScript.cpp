#include "apps/game/LevelScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/actors/KillRouting.h"

bool LevelScript::Parse(std::istream& in, const std::string& file, LevelScript& out, std::string& error) {
  out = LevelScript();
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    std::istringstream line(text);
    std::string first;
    if (!(line >> first) || first[0] == '#') continue;
    Action a;
    a.line = number;
    char* end = nullptr;
    a.at = std::strtod(first.c_str(), &end);
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(number) + ": " + why + ": '" + text + "'";
      return false;
    };
    if (*end != '\0' || a.at < 0) return fail("the line must start with the seconds since start");
    std::string action;
    if (!(line >> action)) return fail("no action after the seconds");
    std::string rest;
    std::getline(line, rest);
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    if (action == "kill" || action == "quit") {
      if (!rest.empty()) return fail("'" + action + "' takes no argument");
      a.kind = action == "kill" ? Action::Kind::Kill : Action::Kind::Quit;
    } else if (action == "press") {
      if (rest.empty()) return fail("'press' needs the name of a button");
      a.kind = Action::Kind::Press;
      a.argument = rest;
    } else {
      return fail("unknown action '" + action + "' (kill, press or quit)");
    }
    out.actions_.push_back(std::move(a));
  }
  std::stable_sort(out.actions_.begin(), out.actions_.end(),
                   [](const Action& x, const Action& y) { return x.at < y.at; });
  return true;
}

bool LevelScript::Load(const std::string& path, LevelScript& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(in, path, out, error);
}

void LevelScript::RunDue(double now) {
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) Run(actions_[next_++]);
}

void LevelScript::Run(const Action& a) {
  using eng::Log;
  using eng::LogLevel;
  switch (a.kind) {
    case Action::Kind::Kill:
      if (KillRouting::KillOne()) Log::Line(LogLevel::Info, "script: ", a.at, " s: an enemy dies");
      else Log::Line(LogLevel::Warning, "script line ", a.line, ": kill: no living enemy");
      break;
    case Action::Kind::Press: {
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
    case Action::Kind::Quit:
      Log::Line(LogLevel::Info, "script: ", a.at, " s: quit");
      eng::Application::Current().RequestQuit();
      break;
  }
}
