#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// What the autopilot decides from what a player would see: where to look, whether to
// fire, reload, throw, heal, take the revival offer or walk. A pure function of what is
// seen and of the last decision, so every choice can be tried without a scene.
class AutopilotBrain {
 public:
  struct Enemy {
    std::string_view name;
    eng::Vector3 aim{0, 0, 0};  // the point to shoot at
    bool inSight = false;       // a ray from the eye reaches it
    uint64_t id = 0;            // the same for one enemy while it lives; 0 when unknown
  };
  // The tutorial's hint on screen: what it asks for.
  enum class Hint { None, Look, Walk, Shoot, Grenade, Run, Done };
  struct Observation {
    eng::Vector3 eye{0, 0, 0};
    eng::Vector3 forward{0, 0, 1};    // where the crosshair points
    std::vector<Enemy> enemies;       // the living ones, in sight or not
    float health = -1;                // 0..1 as the health bar shows it; < 0 when nothing shows it
    int kits = -1;                    // first-aid kits on the counter; < 0 when nothing shows them
    bool healthButton = false;        // the health button is on screen
    int magazine = -1, reserve = -1;  // the weapon in hand; < 0 for none or a blade
    bool reloading = false;
    bool semiAuto = false;  // the trigger must be let go between shots
    int grenades = -1;  // < 0 when nothing shows them
    bool revivalPanel = false, resultPanel = false;
    bool ammoPanel = false;  // the out-of-ammunition panel offers a restock
    bool continueWanted = false;         // the run asks to go on from a result panel
    std::optional<eng::Vector3> marker;  // the mission's next step, when the map shows one
    std::string_view markerName;
    // The next corner of the way to the goal over the map's walkable ground (see Goal), when
    // the map gives a way; without one the goal is walked to in a straight line.
    std::optional<eng::Vector3> corner;
    // Not 0 while walking has made no headway for a while: step to this side (-1 left,
    // 1 right) and jump.
    int unstick = 0;
    // The level lets the player walk: the sniper missions take the stick away and keep him
    // where he stands, so a person there only turns and shoots.
    bool canWalk = true;
    bool airSupportButton = false;  // the air-support button is on screen
    bool dogButton = false;         // the send-dog button shows and takes a press
    float degreesPerUnit = 3;  // how far the view turns in a frame per unit of look axis
    // The tutorial: its hint and the hint's text as shown, the nearest barrel shown (its middle)
    // and whether a ray from the eye reaches it, the off-hand throw's speed (0 when unknown),
    // the pull of gravity, and a grenade of the player's still in the air.
    Hint hint = Hint::None;
    std::string_view hintText;
    std::optional<eng::Vector3> barrel;
    bool barrelInSight = false;
    float throwSpeed = 0;
    float gravity = 9.81f;
    bool grenadeInFlight = false;
  };
  enum class Activity { Idle, Turning, Firing, Reloading, Throwing, Walking, Reviving, Waiting, Continuing, Swiping };
  struct Intent {
    Activity activity = Activity::Idle;
    float lookX = 0, lookY = 0;  // look axes, -1..1: right, up
    float moveY = 0;             // forward
    float moveX = 0;             // to the right
    bool fire = false, reload = false, grenade = false, useKit = false, revive = false, next = false;
    bool jump = false, airSupport = false, restock = false, sendDog = false;
    int target = -1;     // the enemy turned to, fired at or walked to, by index; -1 for the marker or none
    int groupSize = 0;   // enemies the grenade is for
    float distance = 0;  // to the target, the group or the marker
    bool sprint = false;  // hold the run button
  };

  static constexpr float kFireDegrees = 3;        // the crosshair this close to the aim point: fire
  static constexpr float kKeepFiringDegrees = 6;  // and keep firing while it stays this close
  static constexpr float kThrowDegrees = 5;
  static constexpr float kGroupRadius = 6;  // metres between enemies that make a group
  static constexpr int kGroupSize = 3;
  static constexpr int kAirSupportSight = 3;  // enemies in sight that call for air support
  static constexpr float kHurt = 0.4f;       // a kit below this much health
  static constexpr float kWalkDegrees = 45;  // walk once facing the goal this closely
  static constexpr float kArrived = 1.5f;    // metres from the goal that count as there
  // The enemy aimed at stays the target while it is in sight and no more than this much
  // farther than the nearest: two at the same distance must not take turns.
  static constexpr float kKeepTargetMetres = 5;
  // An enemy in sight farther than this is walked toward while aimed at: the game's
  // automatic fire, when it is on, reaches no farther than 30 m, and takes the trigger over.
  static constexpr float kCloseInMetres = 24;
  // The share of the error turned away per frame: the look smoother lags a few frames
  // behind, and turning the whole error at once would overshoot.
  static constexpr float kTurnGain = 0.5f;

  // A swipe on the look pad is quick and wide: this much look axis in a frame, past what a held
  // stick or a steady mouse gives (the tutorial counts a swipe from 2).
  static constexpr float kSwipe = 3;

  // `last` is the decision of the frame before: a burst goes on while the aim stays close.
  static Intent Decide(const Observation& seen, const Intent& last);
  // What the tutorial's hint asks for, as a new player follows it: swipe, walk to the marker
  // shown, shoot the barrel shown, lob a grenade onto the next one, run to the finish.
  static Intent DecideTutorial(const Observation& seen, const Intent& last);
  // Degrees above level to throw at `speed` from `from` so the throw comes down through `to`
  // (the flatter of the two arcs); none when `to` is out of reach.
  static std::optional<float> LobPitch(const eng::Vector3& from, const eng::Vector3& to, float speed, float gravity);
  static Intent Decide(const Observation& seen);
  // Where it walks when nothing is in sight: the marker, else the nearest enemy; its index
  // in `target` (-1 for the marker). None with an enemy in sight or nowhere to go.
  static std::optional<eng::Vector3> Goal(const Observation& seen, int* target = nullptr);

  // Degrees the direction lies to the right of / above `forward` (-180..180, -90..90).
  static float YawTo(const eng::Vector3& forward, const eng::Vector3& direction);
  static float PitchTo(const eng::Vector3& forward, const eng::Vector3& direction);
  static const char* Name(Activity a);
};
