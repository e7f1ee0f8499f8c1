#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/input/InputEvent.h"

namespace eng {

class ScrollRect;
class Selectable;

// The keyboard's and game-pad's way through the menus, where a finger or the mouse would
// point. Every interactable control that a click at its centre would reach (so nothing
// under a panel) and whose centre is on screen can take the focus; "UI Up/Down/Left/Right"
// and the left stick move it to the nearest control that way, "Submit" clicks the focused
// control through UI::Click as a tap would, and a focused slider takes Left/Right as steps.
// "Cancel" closes an open dropdown list, else presses the top-most BackKey's button; while a
// list is open its options are the only controls to move among.
//
// The focus shows only once a direction is pressed over a menu (a screen with no view of
// the world, a panel up, or the game paused: where the cursor is free), so a mouse or touch
// player never sees it, and hides again when a pointer goes down or play comes back: the
// arrows and the stick walk in play, they do not pick the heads-up display's buttons.
// When the focused control goes (hidden, covered, the panel changed) the focus moves to
// the control nearest where it was.
class UiFocus final : public Module {
 public:
  static constexpr const char* kSubmit = "Submit";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kUp = "UI Up";
  static constexpr const char* kDown = "UI Down";
  static constexpr const char* kLeft = "UI Left";
  static constexpr const char* kRight = "UI Right";
  // The left stick: past kStickPush it is a press that way, repeating while held.
  static constexpr const char* kStickX = "Joystick Move X";
  static constexpr const char* kStickY = "Joystick Move Y";
  static constexpr float kStickPush = 0.5f;
  static constexpr double kFirstRepeat = 0.4, kRepeatEvery = 0.12;  // unscaled seconds
  // A panel: a raycast target covering this share of the screen with a control on or under it.
  static constexpr float kPanelCoverage = 0.25f;

  explicit UiFocus(Application& app);
  void OnInput() override;

  // The focused control while the focus shows, else null (for drawing it and for tests).
  static Selectable* focused();
  // Whether a menu is in front of play: no camera shows the world, a panel is up (see
  // kPanelCoverage) or time stands.
  static bool MenuInFront();
  static bool PanelUp();
  // What a click at the control's centre would reach: it is interactable, its centre is on
  // screen and in view, and nothing is over it there.
  static bool Reachable(const Selectable& s);

 private:
  enum class Direction { Up, Down, Left, Right, None };
  struct Candidate {
    Selectable* control;
    Vector2 centre;
    ScrollRect* scrolledAway = nullptr;  // out of this scroll view's sight, there to scroll to
  };
  // `scrolled`: with the controls of visible scroll views scrolled out of sight.
  std::vector<Candidate> Candidates(bool scrolled = false) const;
  void Show(Selectable* s);
  void Show(const Candidate& c);
  void Hide();
  // Keeps the focus on a control that is there; true when it had to move.
  bool Recover();
  void Press(Direction d);
  Direction StickPress(double now);

  Application& app_;
  bool resolved_ = false;
  InputButton submit_, cancel_, up_, down_, left_, right_;
  InputAxis stickX_, stickY_;
  bool navigating_ = false;  // the player moves with keys or a pad, so the focus shows
  Ref<Selectable> focused_;
  Vector2 spot_{0};  // the focused control's centre, last seen
  Direction stick_ = Direction::None;
  double stickDue_ = 0;
};

}  // namespace eng
