/*
 * Gets from the menus to a level by reading the reachable controls, picking one and clicking its
 * centre through the virtual input. Tick drives this: Read gathers the controls, Choose picks one,
 * and Tick clicks it and remembers it. Choose is static and keeps nothing between calls, so what
 * was tapped before reaches it only through chosenLevel. Read upper-cases the captions, so the
 * words Choose compares them with must be upper case too.
 */
#include "apps/game/AutopilotMenus.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using eng::GameObject;
using eng::Log;
using eng::LogLevel;

bool AutopilotMenus::ParseRoute(const std::string& text, Route& out) {
  if (text == "campaign") out = Route::Campaign;
  else if (text == "arcade") out = Route::Arcade;
  else return false;
  return true;
}

const char* AutopilotMenus::Name(Route route) { return route == Route::Campaign ? "campaign" : "arcade"; }

namespace {

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for the negative values a plain char can hold, such as
  // the bytes of an accented letter in UTF-8.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The level a caption numbers, or -1 for a caption that is not a whole number.
int LevelNumber(const std::string& caption) {
  // The whole caption must be the number: "12" gives 12, while "LEVEL 12", "12 ", "0" and a number
  // too large for an int give -1.
  int v = -1;
  auto [end, ec] = std::from_chars(caption.data(), caption.data() + caption.size(), v);
  return ec == std::errc() && end == caption.data() + caption.size() && v > 0 ? v : -1;
}

bool Says(const AutopilotMenus::Control& c, std::string_view word) {
  return c.interactable && c.caption.find(word) != std::string::npos;
}

std::string On(const AutopilotMenus::Control& c) { return c.screen.empty() ? "on this screen" : "on " + c.screen; }

// A panel's title: the label named "Title" beside the control or beside one of its parents.
std::string ScreenTitle(const GameObject& o) {
  // The nearest parent with a visible title wins; a hidden title is passed over and the climb goes
  // on to the root.
  for (const eng::Transform* t = o.transform().parent(); t; t = t->parent()) {
    const eng::Transform* title = t->Find("Title");
    if (!title || !title->gameObject().activeInHierarchy()) continue;
    if (auto* text = title->gameObject().GetComponent<eng::Text>()) return "\"" + text->text() + "\"";
  }
  return {};
}

}  // namespace

// The order of the tests is their priority, and where several controls pass one test through
// `find`, the first in the list wins. The index returned refers to `controls` as passed in.
std::optional<AutopilotMenus::Choice> AutopilotMenus::Choose(Route route, const std::vector<Control>& controls,
                                                             int chosenLevel) {
  auto find = [&](auto&& wanted) -> std::optional<size_t> {
    for (size_t i = 0; i < controls.size(); ++i)
      if (wanted(controls[i])) return i;
    return std::nullopt;
  };
  if (auto agree = find([](const Control& c) { return Says(c, "AGREE") || Says(c, "ACCEPT"); }))
    return Choice{*agree, "the consent form asks; agreeing"};
  // A question in the way of the game (a rating), answered as a player in a hurry does.
  if (auto later = find([](const Control& c) { return c.interactable && c.caption == "NOT NOW"; }))
    return Choice{*later, "asked to rate the game; not now"};

  // A list of numbered levels: the highest one open is where the player's progress stands.
  std::optional<size_t> highest;
  // Disabled levels are skipped, so with 1 and 2 open and 3 locked this finds 2. Of two buttons
  // with the same number the first stays.
  for (size_t i = 0; i < controls.size(); ++i) {
    const int n = LevelNumber(controls[i].caption);
    if (controls[i].interactable && n > 0 && (!highest || n > LevelNumber(controls[*highest].caption))) highest = i;
  }
  if (highest) {
    const Control& level = controls[*highest];
    const int n = LevelNumber(level.caption);
    // A level takes two calls: with 7 the highest and chosenLevel -1 its button is picked, and
    // once the caller passes 7 it is PLAY's turn.
    if (n != chosenLevel) return Choice{*highest, On(level) + ", choosing level " + std::to_string(n)};
    if (auto play = find([](const Control& c) { return c.interactable && c.caption == "PLAY"; }))
      return Choice{*play, On(controls[*play]) + ", pressing PLAY for level " + std::to_string(n)};
    // With a level list up nothing below is tried, so a mode button beside it can't lead away
    // before PLAY can be pressed.
    return std::nullopt;
  }

  const char* mode = route == Route::Campaign ? "CAMPAIGN" : "ARCADE";
  if (auto pick = find([&](const Control& c) { return c.interactable && c.caption == mode; }))
    return Choice{*pick, On(controls[*pick]) + ", choosing " + mode};
  // A mode still locked offers a video beside it.
  if (route == Route::Arcade)
    if (auto video = find([](const Control& c) {
          // The caption alone does not say which mode a video unlocks, so the object's or its
          // parent's name must contain "arcade", in either case.
          return c.interactable && (Lower(c.name) + Lower(c.owner)).find("arcade") != std::string::npos &&
                 (c.caption.find("VIDEO") != std::string::npos || c.caption.find("UNLOCK") != std::string::npos);
        }))
      return Choice{*video, "the arcade is locked; watching a video to unlock it"};
  if (auto play = find([](const Control& c) { return c.interactable && c.caption == "PLAY"; }))
    return Choice{*play, On(controls[*play]) + ", pressing PLAY"};
  return std::nullopt;
}

std::vector<AutopilotMenus::Control> AutopilotMenus::Read(bool keptSceneOnly) {
  std::vector<Control> out;
  eng::Application& app = eng::Application::Current();
  const eng::Rect screen{{0, 0}, eng::UI::screenSize()};
  // Every scene's controls: a form kept across loads (the consent form) is on screen too.
  auto read = [&](GameObject* object) {
    GameObject& o = *object;
    if (!o.activeInHierarchy()) return;
    auto* control = o.GetComponent<eng::Selectable>();
    if (!control || !control->isActiveAndEnabled()) return;
    const eng::Vector2 centre = eng::UI::ScreenRect(o).center();
    if (!screen.Contains(centre)) return;
    // Reachable: a finger at its centre lands on it, not on a panel over it.
    eng::Graphic* top = eng::UI::Raycast(centre);
    // The ray may hit a label or an icon inside the button, so the nearest Selectable above the
    // hit is compared, not the hit itself.
    if (!top || top->gameObject().GetComponentInParent<eng::Selectable>() != control) return;
    Control c;
    c.name = o.name();
    if (const eng::Transform* parent = o.transform().parent()) c.owner = parent->gameObject().name();
    if (auto* label = o.GetComponentInChildren<eng::Text>()) c.caption = Upper(label->text());
    c.screen = ScreenTitle(o);
    c.centre = centre;
    c.interactable = control->IsInteractable();
    out.push_back(std::move(c));
  };
  // The kept scene is read first, so its controls come ahead of those with the same caption
  // elsewhere when the first match is taken.
  app.persistentScene().ForEachObject(read);
  if (keptSceneOnly) return out;
  for (const auto& scene : app.scenes())
    if (scene.get() != &app.persistentScene()) scene->ForEachObject(read);
  return out;
}

std::optional<eng::Vector2> AutopilotMenus::AdCloseButton() {
  for (const Control& c : Read(true))
    if (c.interactable && c.caption == kCloseAd) return c.centre;
  return std::nullopt;
}

bool AutopilotMenus::Tick(double now) {
  // Between reads the last answer stands; readAt_ starts far in the past so that the first call
  // reads.
  if (now - readAt_ < kReadSeconds) return controlsUp_;
  readAt_ = now;
  std::vector<Control> controls = Read();
  controlsUp_ = !controls.empty();
  if (!controlsUp_) return false;
  if (now - tappedAt_ < kTapSeconds) return true;
  std::optional<Choice> choice = Choose(route_, controls, chosenLevel_);
  if (!choice) {
    // A negative value means no wait is running, so the time counts from the first read without a
    // choice.
    if (waitingSince_ < 0) waitingSince_ = now;
    if (!saidLost_ && now - waitingSince_ >= kLostSeconds) {
      Log::Line(LogLevel::Info, "autopilot: nothing on this screen leads to a ", Name(route_), " level; waiting");
      saidLost_ = true;
    }
    return true;
  }
  waitingSince_ = -1;
  saidLost_ = false;
  const Control& tapped = controls[choice->control];
  // A level chosen on one list is not the choice on the next one.
  if (tapped.screen != chosenScreen_) chosenLevel_ = -1;
  chosenScreen_ = tapped.screen;
  const int n = LevelNumber(tapped.caption);
  // Tapping "7" stores 7, so the next choice is PLAY; tapping PLAY clears it, so the same list
  // opened later has its level chosen afresh. Other taps leave it alone.
  chosenLevel_ = n > 0 ? n : (tapped.caption == "PLAY" ? -1 : chosenLevel_);
  Log::Line(LogLevel::Info, "autopilot: ", choice->says);
  eng::Input::Virtual().Click(tapped.centre);
  tappedAt_ = now;
  return true;
}
