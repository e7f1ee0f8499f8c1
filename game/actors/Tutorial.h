#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Explosive;

// The tutorial scene's steps: look around, walk to the marker, shoot a barrel, throw a
// grenade at another, run to the finish, then back to the lobby. Each step shows its hints
// and, when done, ticks its check mark under a success banner for a second.
//
// Several copies sit in the scene, each with its role: the one that starts the tutorial
// (Swipe), the walk-to marker (joystick), the finish (Success), and one that reopens the
// shooting step (enemyhit). The copy woken last is the registered one, Tutorial::instance:
// the player's first swipe and every explosion are told to it. A marker's trigger sits
// under the marker's own effect, so it wakes, and takes over, when its step opens.
class Tutorial : public eng::Component {
  ENG_COMPONENT(Tutorial)

 public:
  static inline eng::Ref<Tutorial> instance;

  // Roles. WELCOME has no step of its own.
  bool Swipe = false, joystick = false, enemyhit = false, WELCOME = false, Success = false;
  // The shooting step is open (set when the walk-to marker is reached), the grenade step is open.
  bool fireB = false, generadee = false;

  // Hints: the swipe texts, the hand pointer and the swipe picture; the check marks, the
  // success banner and the objective panel; the walking texts and the marker's effect; the
  // shooting, grenade and running hints; the complete panel; the barrel to shoot.
  eng::Ref<eng::GameObject> Swipetxt1, Swipetxt2, Hand, swpB;
  eng::Ref<eng::GameObject> TICK1, TICK2, TICK3, TICK4, TICK5, Suces, Obj;
  eng::Ref<eng::GameObject> joy, joy1, fx1, fire, fire1, bomb, bomb1, bombobg, comp, Runfast, runfas, runfx;
  eng::Ref<eng::GameObject> barrelfire;
  // The highlights of the on-screen controls, by position: the fire button, the look pad,
  // the stick, the aim button, the run button, the jump button, the grenade button.
  std::vector<eng::Ref<eng::GameObject>> buttons;
  static constexpr size_t kFireButton = 0, kLookButton = 1, kStickButton = 2, kRunButton = 4, kGrenadeButton = 6;
  static constexpr size_t kButtonCount = 7;

  static constexpr float kBannerSeconds = 1, kSwipeStepDelay = 0.2f, kLobbyDelay = 5;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  // Steps, called by name after their delays.
  void nxtJoy();
  void Joys();
  void Dest();
  void firc();
  void Genrc();
  void Suc();
  void Btns();
  void bt();
  void Lobby();

  // The player's first swipe, as the input bindings report it: the registered tutorial
  // hides its swipe hints and moves on to walking.
  static void Swiped();
  // An explosive went off: the registered tutorial's open barrel or grenade step is done.
  static void Detonated(Explosive& explosive);

 private:
  Tutorial& Registered();
  eng::Ref<eng::GameObject> Button(size_t position) const;
  void MarkerReached();
  void FinishReached();

  bool swiped_ = false;   // the look step is done: its late hints stay hidden
  bool reached_ = false;  // this marker has done its step
};
