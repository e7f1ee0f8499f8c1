#include "apps/game/LevelScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "apps/game/InputText.h"
#include "apps/game/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/actors/KillRouting.h"

namespace {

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
  std::string_view w = s.substr(0, n);
  s.remove_prefix(n);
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
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++number;
    auto fail = [&](const std::string& why) {
      error = where + ":" + std::to_string(number) + ": " + why + ": '" + InputText::Excerpt(Trim(line)) + "'";
      return false;
    };
    if (line.size() > kMaxLineLength)
      return fail("the line is " + Size(line.size()) + " long; a line holds at most " + Size(kMaxLineLength));
    std::string_view rest = line;
    std::string_view first = Word(rest);
    if (first.empty() || first[0] == '#') continue;
    Action a;
    a.line = number;
    if (!InputText::Real(first, 0, RunOptions::kMaxSeconds, a.at))
      return fail("the line must start with the seconds since start, a number from 0 to " +
                  std::to_string(static_cast<int64_t>(RunOptions::kMaxSeconds)));
    std::string_view action = Word(rest);
    if (action.empty()) return fail("no action after the seconds");
    rest = Trim(rest);
    if (action == "kill" || action == "quit") {
      if (!rest.empty()) return fail("'" + std::string(action) + "' takes no argument");
      a.kind = action == "kill" ? Action::Kind::Kill : Action::Kind::Quit;
    } else if (action == "press") {
      if (rest.empty()) return fail("'press' needs the name of a button");
      a.kind = Action::Kind::Press;
      a.argument = rest;
    } else {
      return fail("unknown action '" + InputText::Excerpt(action) + "' (kill, press or quit)");
    }
    script.actions_.push_back(std::move(a));
  }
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
  while (text.size() <= kMaxBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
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
  if (!fs::is_regular_file(status)) {
    error = where + ": not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = where + ": cannot be read (" + std::strerror(errno) + ")";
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
