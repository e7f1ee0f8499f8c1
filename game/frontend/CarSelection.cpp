/*
 * Lets the player step through the vehicles, buy a locked one with coins and take an owned one to
 * the next scene. Browse moves activeObjectIdx and swaps what is on show, setLocks turns that
 * position into isLocked and the matching button, and BuyFun and NextBtnFun act on isLocked.
 * Browse does not refresh the lock itself, so setLocks has to run after each step. Positions count
 * from 0, while the saved vehicle number and the log lines count from 1.
 */
#include "game/frontend/CarSelection.h"

#include <string>

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"

using eng::GameObject;
using eng::Vector3;

ENG_DEFINE_COMPONENT(CarSelection, eng::Component) {
  c.Method("LeftFun", &CarSelection::LeftFun);
  c.Method("RightFun", &CarSelection::RightFun);
  c.Method("setLocks", &CarSelection::setLocks);
  c.Method("BuyFun", &CarSelection::BuyFun);
  c.Method("NextBtnFun", &CarSelection::NextBtnFun);
  c.Method("showAd", &CarSelection::showAd);
}

void CarSelection::Visit(eng::FieldVisitor& v) {
  v.Field("vehicleList", vehicleList);
  v.Field("carspec", carspec);
  v.Field("tweenobjs", tweenobjs);
  v.Field("Car_Prices", Car_Prices);
  v.Field("Car_Specs", Car_Specs);
  v.Field("Vehicle2Price", Vehicle2Price);
  v.Field("Vehicle3Price", Vehicle3Price);
  v.Field("Vehicle4Price", Vehicle4Price);
  v.Field("activeObjectIdx", activeObjectIdx);
  v.Field("totalEarningTxt", totalEarningTxt);
  v.Field("buyBtn", buyBtn);
  v.Field("playbtn", playbtn);
  v.Field("insuficientCash", insuficientCash);
  v.Field("loading", loading);
}

// "Local x" of a UI element is where its rect sits in its parent; of anything else, its
// transform's local position.
static eng::TweenHandle MoveLocalX(GameObject& object, float x, float seconds) {
  if (auto* rect = object.GetComponent<eng::RectTransform>()) {
    // Only x is replaced; y and z keep the values they have when the tween is made.
    Vector3 to = rect->anchoredPosition3D();
    to.x = x;
    return eng::Tween::MoveAnchored(*rect, to, seconds);
  }
  Vector3 to = object.transform().localPosition();
  to.x = x;
  return eng::Tween::MoveLocal(object, to, seconds);
}

void CarSelection::ShowBalance() {
  if (eng::Text* t = totalEarningTxt.get()) t->SetText(std::to_string(SavedState::Get(savekeys::TotalEarning)));
}

void CarSelection::Start() {
  eng::Log::Info("thisval");
  eng::App::services().SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  // Puts the clock at normal speed, whatever scale the scene before left behind.
  eng::Time::SetTimeScale(1);
  isLocked = false;
  ShowBalance();
  // The first vehicle costs nothing: it is marked as owned on each visit, so setLocks finds it
  // unlocked.
  SavedState::Set(savekeys::VehicleOwned[0], 1);
  eng::Log::Info("screen: the garage");
}

void CarSelection::LeftFun() { Browse(-1); }
void CarSelection::RightFun() { Browse(+1); }

void CarSelection::Browse(int step) {
  const int count = static_cast<int>(vehicleList.size());
  if (count == 0) {
    eng::Log::Warning("garage: there are no vehicles to show");
    return;
  }
  // Wraps round at both ends. With 4 vehicles, left from 0 gives -1 % 4 = -1, then -1 + 4 = 3.
  // Right from 3 gives 4 % 4 = 0, and 0 + 4 is brought back to 0 by the last remainder.
  activeObjectIdx = ((activeObjectIdx + step) % count + count) % count;
  // All entries go off first, so only the chosen vehicle's come back on below, whichever was shown
  // before.
  for (auto* list : {&Car_Prices, &vehicleList, &Car_Specs})
    for (const auto& o : *list) SceneObjects::Switch(o, false);
  const auto n = static_cast<size_t>(activeObjectIdx);
  if (n < carspec.size()) {
    const CarSpecs& s = carspec[n];
    // The order matters: the first three entries of tweenobjs are the bars for acceleration,
    // handling and grip.
    const int ratings[] = {s.accel, s.handling, s.grip};
    for (size_t bar = 0; bar < tweenobjs.size() && bar < 3; ++bar) {
      GameObject* o = tweenobjs[bar].get();
      if (!o) continue;
      // A quick second press takes the bar to the new rating, not to a fight between two.
      eng::Tween::Kill(*o, "rating");
      // Ratings are in hundredths of the bar's x: 75 moves it to 0.75.
      MoveLocalX(*o, static_cast<float>(ratings[bar]) / 100.0f, kBarSeconds)
          .SetEase(eng::Ease::InOutSine)
          .SetDelay(kBarDelay)
          .SetId("rating");
    }
  } else {
    eng::Log::Line(eng::LogLevel::Warning, "garage: vehicle ", activeObjectIdx + 1, " has no ratings");
  }
  if (GameObject* vehicle = vehicleList[n].get())
    vehicle->transform().Translate(Vector3{0, kRaise, 0}, eng::Space::World);
  // The price and stats lists may be shorter than vehicleList, so each is checked before use. The
  // remainder above keeps n inside vehicleList itself.
  if (n < Car_Prices.size()) SceneObjects::Switch(Car_Prices[n], true);
  SceneObjects::Switch(vehicleList[n], true);
  // Its stats panel comes back with it; hidden for good it would say nothing.
  if (n < Car_Specs.size()) SceneObjects::Switch(Car_Specs[n], true);
  eng::Log::Line(eng::LogLevel::Verbose, "garage: vehicle ", activeObjectIdx + 1);
}

bool CarSelection::Owned(int position) const {
  // A position outside the saved keys, negative or too high, counts as not owned and is never used
  // as an index.
  return position >= 0 && position < static_cast<int>(savekeys::VehicleOwned.size()) &&
         SavedState::Get(savekeys::VehicleOwned[static_cast<size_t>(position)]) != 0;
}

int CarSelection::PriceOf(int position) const {
  switch (position) {
    case 1: return Vehicle2Price;
    case 2: return Vehicle3Price;
    case 3: return Vehicle4Price;
    // The first vehicle has no price field. BuyFun accepts only positions 1 to 3, so this 0 is not
    // taken for a price there.
    default: return 0;
  }
}

void CarSelection::setLocks() {
  // Starts from the owned state and turns it round if the vehicle is not owned, so each call
  // leaves exactly one of the two buttons switched on.
  SceneObjects::Switch(playbtn, true);
  SceneObjects::Switch(buyBtn, false);
  isLocked = false;
  if (!Owned(activeObjectIdx)) {
    SceneObjects::Switch(playbtn, false);
    SceneObjects::Switch(buyBtn, true);
    isLocked = true;
  }
}

void CarSelection::BuyFun() {
  if (!isLocked) return;
  const int p = activeObjectIdx;
  const int balance = SavedState::Get(savekeys::TotalEarning);
  // Strictly more than the price: a balance that only equals it is not enough here.
  if (p >= 1 && p <= 3 && PriceOf(p) >= 0 && PriceOf(p) < balance &&
      SavedState::Get(savekeys::VehicleOwned[static_cast<size_t>(p)]) == 0) {
    // The price is below the balance here, so something is always left: 1000 coins less a price of
    // 800 leaves 200.
    SavedState::Set(savekeys::TotalEarning, balance - PriceOf(p));
    SavedState::Set(savekeys::VehicleOwned[static_cast<size_t>(p)], 1);
    SceneObjects::Switch(playbtn, true);
    SceneObjects::Switch(buyBtn, false);
    // Unlocked here directly, so the player can go on without another setLocks call.
    isLocked = false;
    ShowBalance();
    eng::Log::Line(eng::LogLevel::Info, "garage: bought vehicle ", p + 1, " for ", PriceOf(p), " coins, ",
                   balance - PriceOf(p), " left");
    return;
  }
  GameObject* notice = insuficientCash.get();
  if (!notice) {
    eng::Log::Warning("garage: not enough coins, and no notice to say so");
    return;
  }
  eng::Log::Line(eng::LogLevel::Info, "garage: not enough coins for vehicle ", p + 1);
  // Both tweens are made now: the first brings the notice to x 0, and the delay alone holds the
  // second back before it returns the notice to its parked place.
  MoveLocalX(*notice, 0, kNoticeInSeconds).SetEase(eng::Ease::InOutBounce);
  MoveLocalX(*notice, kNoticeParkedX, kNoticeInSeconds).SetEase(eng::Ease::Linear).SetDelay(kNoticeStay);
}

void CarSelection::NextBtnFun() {
  if (isLocked) return;
  SceneObjects::Switch(loading, true);
  // Saved before the scene is loaded, so the choice is in place when the next scene starts.
  // Position 0 is stored as 1.
  SavedState::Set(savekeys::Vehicle, activeObjectIdx + 1);
  eng::Log::Line(eng::LogLevel::Info, "garage: vehicle ", activeObjectIdx + 1, " goes on; screen: '", kNextScene, "'");
  eng::SceneManager::LoadScene(kNextScene);
}

// Starts no video and leaves the balance alone; it only resets freeCash and sets FreeCashAdds in
// the saved state.
void CarSelection::showAd() {
  SavedState::Set(savekeys::freeCash, 0);
  SavedState::Set(savekeys::FreeCashAdds, 1);
  eng::Log::Info("garage: free cash asked for; no video is offered here");
}
