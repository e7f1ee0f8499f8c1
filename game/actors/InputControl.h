#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/InputDevice.h"
#include "kit/fps/PlayerInput.h"

class FPSPlayer;

// The player's input bindings: turns the named buttons and axes (on-screen sticks and
// buttons, game pad, mouse and keyboard under the same names) into the intent record the
// rig reads, once per frame, and carries the handlers the on-screen buttons call. Nothing
// else in the game reads named inputs for the player.
//
// Everything but fireHold is rebuilt each frame; fireHold latches (the on-screen fire
// button, the trigger or "Fire" raise it, only FirepressUp or a restart lower it).
class InputControl : public PlayerInput {
  ENG_COMPONENT(InputControl)

 public:
  static inline eng::Ref<InputControl> instance;

  // The tutorial's answer to the first swipe (hide the hand and swipe hints, move on to the
  // joystick step): Tutorial::Swiped, installed by the tutorial while one is registered.
  // Unset while there is no tutorial in the scene.
  static inline std::function<void()> tutorialSwiped;

  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  float moveXButton = 0, moveYButton = 0;
  // Radial dead zone of both sticks, 0 to below 1.
  float deadzone = 0.25f;
  bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
  // The first swipe has not been told to the tutorial yet.
  bool firstchk = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  // On-screen buttons.
  void ForwardPointerDown();
  void ForwardPointerUp();
  void BackWardPointerDown();
  void BackWardPointerUp();
  void RightPointerDown();
  void RightPointerUp();
  void LeftPointerDown();
  void LeftPointerUp();
  void FirepressDown();
  void FirepressUp();
  void fireDown();
  void fireUp();
  void jumppressdown();
  void reLoad();
  void sprintDown();
  void sprintUp();

  eng::Routine jumppressup();
  eng::Routine reloadcncl();

  eng::Vector2 moveInput() const { return moveInput_; }
  eng::Vector2 lookInput() const { return lookInput_; }
  bool fireHoldButton() const { return fireHoldButton_; }

  // A stick's value after a radial dead zone, rescaled so the edge of the zone reads 0 and
  // full deflection reads 1.
  static eng::Vector2 ApplyDeadzone(eng::Vector2 v, float deadzone);

  // The button actions: each field of the record and the edge of the button that fills it.
  enum class Edge { Press, Hold, Release };
  static constexpr size_t kActionCount = 37;
  struct Action {
    const char* button;
    Edge edge;
    bool PlayerInput::*field;
  };
  static const std::array<Action, kActionCount>& Actions();

 private:
  void ReadDirectionPad(float axis, bool& lowHold, bool& lowPress, bool& lowMemory, bool& highHold,
                        bool& highPress, bool& highMemory);
  void TellTutorial();

  // The player's vitals on this object: without them, or while the player restarts, the
  // record stands still (only the fire latch falls).
  eng::Ref<FPSPlayer> FPSPlayerComponent;
  eng::Vector2 moveInput_{0}, lookInput_{0};
  bool fireHoldButton_ = false;
  bool deviceFiring_ = false;   // the fire button or trigger held last frame
  bool screenLatched_ = false;  // an on-screen fire control raised the latch; FirepressUp lowers it
  bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;

  // Every name resolved once.
  std::array<eng::InputButton, kActionCount> actionIds_{};
  eng::InputButton left_{}, right_{}, forward_{}, back_{}, fire_{}, zoom_{};
  eng::InputAxis moveAxisX_{}, moveAxisY_{}, lookAxisX_{}, lookAxisY_{}, mouseX_{}, mouseY_{};
  eng::InputAxis rightTrigger_{}, leftTrigger_{}, dpadX_{}, dpadY_{}, wheel_{};
};
