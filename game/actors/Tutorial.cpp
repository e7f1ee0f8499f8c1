/*
 * Leads the player through a chain of steps: each switches its hints on, waits for a swipe, a
 * marker's trigger or an explosion, and books what follows by name after a short delay. Copies of
 * the component share the static instance; swipes and explosions go to the copy registered there,
 * while a marker answers its own trigger and reaches the registered copy's hints through
 * Registered(). The flags fireB and generadee open the two explosion steps, and the explosion that
 * completes a step clears its flag.
 */
#include "game/actors/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/InputControl.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "kit/weapons/Explosive.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Tutorial, Component) {
  c.Method("nxtJoy", &Tutorial::nxtJoy);
  c.Method("Joys", &Tutorial::Joys);
  c.Method("Dest", &Tutorial::Dest);
  c.Method("firc", &Tutorial::firc);
  c.Method("Genrc", &Tutorial::Genrc);
  c.Method("Suc", &Tutorial::Suc);
  c.Method("Btns", &Tutorial::Btns);
  c.Method("bt", &Tutorial::bt);
  c.Method("Lobby", &Tutorial::Lobby);
}

void Tutorial::Visit(FieldVisitor& v) {
  v.Field("Swipe", Swipe);
  v.Field("joystick", joystick);
  v.Field("enemyhit", enemyhit);
  v.Field("WELCOME", WELCOME);
  v.Field("Success", Success);
  v.Field("fireB", fireB);
  v.Field("generadee", generadee);
  v.Field("Swipetxt1", Swipetxt1);
  v.Field("Swipetxt2", Swipetxt2);
  v.Field("Hand", Hand);
  v.Field("swpB", swpB);
  v.Field("TICK1", TICK1);
  v.Field("TICK2", TICK2);
  v.Field("TICK3", TICK3);
  v.Field("TICK4", TICK4);
  v.Field("TICK5", TICK5);
  v.Field("Suces", Suces);
  v.Field("Obj", Obj);
  v.Field("joy", joy);
  v.Field("joy1", joy1);
  v.Field("fx1", fx1);
  v.Field("fire", fire);
  v.Field("fire1", fire1);
  v.Field("bomb", bomb);
  v.Field("bomb1", bomb1);
  v.Field("bombobg", bombobg);
  v.Field("comp", comp);
  v.Field("Runfast", Runfast);
  v.Field("runfas", runfas);
  v.Field("runfx", runfx);
  v.Field("barrelfire", barrelfire);
  v.Field("buttons", buttons);
}

namespace {

constexpr auto Switch = &SceneObjects::Switch;
constexpr const char* kStartEvent = "ZPW2_Tutorial_Start";
constexpr const char* kCompleteEvent = "ZPW2_Tutorial_C";
constexpr const char* kNewPlayerTag = "new";

// Takes pointers because an initializer list cannot hold references; the list is used only during
// the call.
void SwitchAll(std::initializer_list<const Ref<GameObject>*> objects, bool on) {
  for (const Ref<GameObject>* o : objects) Switch(*o, on);
}

}  // namespace

void Tutorial::Awake() {
  // The last copy to wake takes over. The two hooks are static functions that look instance up on
  // each call, so setting them again for a newer copy changes only who receives the events.
  instance = this;
  // The player's input and the kit's explosives know nothing of the tutorial: it hooks itself
  // in for as long as a copy is registered.
  InputControl::tutorialSwiped = &Tutorial::Swiped;
  Explosive::SetDetonationListener(&Tutorial::Detonated);
}

void Tutorial::OnDestroy() {
  // A copy that has been replaced must leave the hooks alone, or its destruction would cut off the
  // copy now registered.
  if (instance.get() != this) return;
  instance = nullptr;
  InputControl::tutorialSwiped = nullptr;
  Explosive::SetDetonationListener({});
}

// Falls back to this copy when none is registered, so callers can use the result without a null
// test.
Tutorial& Tutorial::Registered() {
  Tutorial* t = instance.get();
  return t ? *t : *this;
}

// A position past the end gives an empty reference instead of reading outside the list: with five
// highlights, kGrenadeButton, 6, yields an empty one.
Ref<GameObject> Tutorial::Button(size_t position) const {
  return position < buttons.size() ? buttons[position] : Ref<GameObject>();
}

void Tutorial::Start() {
  if (Swipe) {
    if (buttons.size() < kButtonCount)
      Log::Line(LogLevel::Warning, "Tutorial on '", gameObject().name(), "': ", buttons.size(),
                " control highlights of ", kButtonCount, "; the missing ones are not shown");
    AnalyticsEvents::SendGated(kStartEvent);
    // The saved value returns to 0 when the starting copy runs and becomes 1 at the walk-to
    // marker, well before the finish.
    SavedState::Set(savekeys::TuPreffs, 0);
    // Btns has to run before bt: it switches all highlights off at 0.5 seconds, and bt lights the
    // look pad at 1 second. In the other order the look highlight would vanish at once.
    Invoke("Btns", 0.5f);
    SwitchAll({&Swipetxt1, &Swipetxt2, &swpB}, true);
    Invoke("bt", 1);
  }
  if (enemyhit) {
    Tutorial& t = Registered();
    Switch(t.fire, false);
    Switch(t.fire1, true);
    SwitchAll({&t.Suces, &t.Obj}, false);
    Switch(Button(kFireButton), true);
  }
}

void Tutorial::Btns() {
  for (const Ref<GameObject>& b : buttons) Switch(b, false);
}

void Tutorial::bt() {
  // A swipe in the first second has already done the look step: its hints stay down.
  if (swiped_) return;
  Switch(Button(kLookButton), true);
  Switch(Hand, true);
}

void Tutorial::Swiped() {
  Tutorial* t = instance.get();
  if (!t) return;
  // Set now and not left to nxtJoy 0.2 seconds later, since a bt falling due in between would
  // bring the hand pointer back.
  t->swiped_ = true;
  SwitchAll({&t->Hand, &t->swpB, &t->Swipetxt1, &t->Swipetxt2}, false);
  t->Invoke("nxtJoy", kSwipeStepDelay);
}

void Tutorial::nxtJoy() {
  swiped_ = true;
  // The look pad's highlight goes with the rest of the look step's hints.
  Switch(Button(kLookButton), false);
  SwitchAll({&TICK1, &Suces, &Obj}, true);
  Invoke("Joys", kBannerSeconds);
}

void Tutorial::Joys() {
  SwitchAll({&TICK1, &Obj, &Suces}, false);
  SwitchAll({&joy, &joy1, &fx1}, true);
  Switch(Button(kStickButton), true);
}

void Tutorial::OnTriggerEnter(GameObject& other) {
  Log::Info("fsdgdfgdfgdfgdffgdfg");
  if (!other.CompareTag(kNewPlayerTag)) return;
  // A marker does its step once: walking out and in again, or a second collider of the
  // player's, must not tick it again or load the lobby twice.
  if (reached_ || !(joystick || Success)) return;
  reached_ = true;
  if (joystick) MarkerReached();
  if (Success) FinishReached();
}

void Tutorial::MarkerReached() {
  SavedState::Set(savekeys::TuPreffs, 1);
  fireB = true;
  // The explosions are told to the registered copy: should another copy have woken after
  // this marker, the shooting step opens there too, or the barrel would go unheard.
  Registered().fireB = true;
  Log::Info("istriggercalled");
  SwitchAll({&TICK1, &TICK2, &Obj, &Suces}, true);
  Tutorial& t = Registered();
  SwitchAll({&t.joy, &t.joy1, &t.Hand}, false);
  Switch(t.Button(kStickButton), false);
  // Booked on this marker, whose parent is switched off next, so the shooting step depends on the
  // delayed call still firing while its object is inactive.
  Invoke("Dest", kBannerSeconds);
  if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void Tutorial::Dest() {
  Tutorial& t = Registered();
  SwitchAll({&t.fire, &t.fire1}, true);
  SwitchAll({&t.Obj, &t.Suces}, false);
  Switch(t.Button(kFireButton), true);
  Switch(t.barrelfire, true);
}

// The steps open one after the other. A blast with fireB set completes the barrel step and books
// firc, which sets generadee only kBannerSeconds later, so the barrel's own blast does not also
// count as the grenade. A blast during that second finds both flags down and completes neither.
void Tutorial::Detonated(Explosive& explosive) {
  Tutorial* t = instance.get();
  if (!t) return;
  if (t->fireB) {
    Log::Info("barrier destroyed");
    SwitchAll({&t->fire, &t->fire1}, false);
    SwitchAll({&t->Suces, &t->Obj, &t->TICK3, &t->TICK2, &t->TICK1}, true);
    t->Invoke("firc", kBannerSeconds);
    t->fireB = false;
  }
  if (t->generadee) {
    Log::Line(LogLevel::Info, "the grenade step is done: ", explosive.gameObject().name(), " went off");
    SwitchAll({&t->bomb, &t->bomb1}, false);
    SwitchAll({&t->Suces, &t->Obj, &t->TICK3, &t->TICK2, &t->TICK1, &t->TICK4}, true);
    t->Invoke("Genrc", kBannerSeconds);
    t->generadee = false;
  }
}

void Tutorial::firc() {
  SwitchAll({&bomb, &bomb1}, true);
  SwitchAll({&Suces, &Obj}, false);
  Switch(Button(kFireButton), false);
  Switch(Button(kGrenadeButton), true);
  Switch(bombobg, true);
  // From here on the next explosion reported counts as the grenade's, whatever object it came
  // from.
  generadee = true;
}

void Tutorial::Genrc() {
  SwitchAll({&Obj, &Suces}, false);
  SwitchAll({&runfx, &runfas, &Runfast}, true);
  Switch(Button(kGrenadeButton), false);
  Switch(Button(kRunButton), true);
}

// The hints and check marks switched here are the registered copy's, but the delayed calls run on
// the finish marker itself.
void Tutorial::FinishReached() {
  AnalyticsEvents::SendGated(kCompleteEvent);
  Tutorial& t = Registered();
  SwitchAll({&t.runfas, &t.Runfast, &t.runfx}, false);
  SwitchAll({&t.Obj, &t.Suces, &t.TICK3, &t.TICK2, &t.TICK1, &t.TICK4, &t.TICK5}, true);
  // Suc follows after 1 second and books Lobby 5 seconds after that, so the lobby load starts
  // about 6 seconds after the finish is reached.
  Invoke("Suc", kBannerSeconds);
}

void Tutorial::Suc() {
  Tutorial& t = Registered();
  Switch(t.Button(kRunButton), false);
  SwitchAll({&t.Suces, &t.Obj}, false);
  Switch(t.comp, true);
  Invoke("Lobby", kLobbyDelay);
}

void Tutorial::Lobby() {
  Log::Info("the tutorial is over: back to the lobby");
  SceneManager::LoadScene(LevelCatalogue::kLobbyScene);
}
