#pragma once
#include <optional>
#include <vector>

#include "apps/game/AutopilotBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class DamageReceiver;
class Explosive;
class WeaponSet;
namespace eng {
class Selectable;
}

// What a player sees, put together for the autopilot's brain: the view from the main
// camera, the living enemies and whether a ray from the eye reaches them, what the HUD
// shows (the health bar, the kit counter, the grenades), the rounds in the weapon in hand,
// the mission's marker on the map and the panels that are up. It only reads the world.
class AutopilotEyes {
 public:
  // Names are looked up again this often, not every frame: a scene loads, a panel opens.
  static constexpr double kResolveSeconds = 0.25;
  // Sight lines pass the player's own layer and the one rays ignore.
  static constexpr int kSightMask = ~((1 << 8) | (1 << 2));
  static constexpr float kAimHeight = 1.1f;  // a body's middle above its feet, where shots go
  static constexpr float kSightRange = 300;
  // Sight rays are the cost of looking: each frame casts them for this share of the enemies,
  // in turn, so every enemy is looked at again within a tenth of a second at 60 frames a
  // second (the nearest one every frame: it is the one aimed at).
  static constexpr int kSightFrames = 6;

  // False when there is no one to play: no camera tagged "MainCamera" or no object tagged
  // "Player" (`missing` names what is missing).
  bool Look(double now, AutopilotBrain::Observation& out, const char*& missing);

  // The way to `goal` over the map's walkable ground: sets `out.corner` to the next corner
  // ahead of the player's feet. The way is planned again when the goal has moved, every
  // little while, or when asked (the walk got stuck); without a mesh or a way, no corner.
  static constexpr double kReplanSeconds = 1.0;
  static constexpr float kGoalMoved = 2;      // metres the goal may move before a new plan
  static constexpr float kCornerReached = 0.7f;  // metres from a corner that count as past it
  void Route(double now, const std::optional<eng::Vector3>& goal, AutopilotBrain::Observation& out,
             bool replan = false);
  // The player's feet.
  eng::Vector3 feet() const;

  // Where to click, in screen pixels, while the control is on screen.
  std::optional<eng::Vector2> healthButton() const { return Centre(healthButton_); }
  std::optional<eng::Vector2> reviveControl() const;
  std::optional<eng::Vector2> nextButton() const { return Centre(next_); }
  std::optional<eng::Vector2> airSupportButton() const { return Centre(airSupport_); }
  std::optional<eng::Vector2> dogButton() const { return Centre(dogButton_); }
  std::optional<eng::Vector2> restockButton() const;
  // A success or failure panel is on screen (read even when the camera is off).
  bool resultPanelUp() const;

 private:
  struct Tracked {
    eng::Ref<eng::GameObject> object;
    eng::Ref<DamageReceiver> receiver;
    bool inSight = false;  // as the last sight ray found
    bool looked = false;   // a sight ray has been cast since it was first seen
  };
  void Resolve();
  static std::optional<eng::Vector2> Centre(const eng::Ref<eng::GameObject>& o);
  bool InSight(const eng::Vector3& eye, const eng::Vector3& aim, const Tracked& enemy) const;
  void ReadHud(AutopilotBrain::Observation& out);
  void ReadWeapon(AutopilotBrain::Observation& out) const;
  // The tutorial's hints (under the canvas's "TutorialHints", by the names the scene gives
  // them) and the explosives they may point at; nothing in a scene without them.
  void ResolveTutorial();
  void ReadTutorial(AutopilotBrain::Observation& out) const;

  double resolvedAt_ = -1e9;
  eng::Ref<eng::GameObject> camera_, player_;
  eng::Ref<DamageReceiver> playerReceiver_;
  eng::Ref<WeaponSet> weapons_;
  float fullHitPoints_ = 0;  // the most the player has been seen with
  std::vector<Tracked> enemies_, previous_;
  size_t sightCursor_ = 0;
  std::vector<eng::Ref<eng::GameObject>> markers_;
  eng::Ref<eng::GameObject> healthBar_, healthLabel_, healthButton_, kits_, grenades_, revival_, result_,
      next_, airSupport_, ammoPanel_, restock_, kitsVideo_, dogButton_;
  eng::Ref<eng::Selectable> reviveControl_;
  struct ShownHint {
    eng::Ref<eng::GameObject> object;
    AutopilotBrain::Hint hint;
  };
  std::vector<ShownHint> hints_;
  std::vector<eng::Ref<Explosive>> explosives_;
  // The way last planned, the goal it was for and the corner walked toward.
  std::vector<eng::Vector3> way_;
  std::optional<eng::Vector3> plannedGoal_;
  size_t wayCorner_ = 0;
  double plannedAt_ = -1e9;
};
