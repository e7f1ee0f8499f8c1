#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class PlayerInput;

// Automatic fire: with the switch on, the trigger is held while a body is under the aim
// within 30 units, and let go otherwise. A companion (a root with a child named
// "companion") is never engaged, though its colliders are bodies like any other.
class AutoTrigger {
 public:
  static constexpr float kRange = 30;

  // Whether a thing the aim ray hit is one to fire at: a body part of either enemy kind.
  static bool Engages(const eng::GameObject& hit);
  // Decides afresh from what the aim hit (null: nothing); a press every frame on target,
  // so a semi-automatic gun fires each time it is ready again. True on the frame it starts.
  bool Aim(PlayerInput& input, const eng::GameObject* hit);
  // Switching off lets go of a trigger it was holding.
  void Switch(bool on, PlayerInput* input);

  bool on() const { return on_; }
  bool firing() const { return firing_; }

 private:
  bool on_ = true, firing_ = false;
};
