/*
 * Runs the loadout screen, where one gun is chosen, bought if locked, and taken into the next
 * scene. SelectGun sets activeObjectIdx, and Update then works out isLocked from the store once a
 * frame. That flag decides which buttons show and whether Play starts loading or tries a purchase.
 * Ownership, coins and the chosen gun live in the store, so they are read afresh and not cached
 * here.
 */
#include "game/shared/GunSelection.h"

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "game/shared/StartValues.h"

using eng::GameObject;

// The index is static and outlives a scene. The bool is there to make this registration run during
// static initialisation.
static const bool resetGunSelection = StartValues::Keep(GunSelection::activeObjectIdx);

ENG_DEFINE_COMPONENT(GunSelection, eng::Component) {
  c.Method("SelectGun", &GunSelection::SelectGun);
  c.Method("Play", &GunSelection::Play);
  c.Method("EnableMenu", &GunSelection::EnableMenu);
  c.Method("No", &GunSelection::No);
  c.Method("Wait", &GunSelection::Wait);
  c.Method("Back", &GunSelection::Back);
  // Play invokes this method by its string, so a rename has to change both places.
  c.Method("Onloading", &GunSelection::Onloading);
}

void GunSelection::Visit(eng::FieldVisitor& v) {
  v.Field("GunsList", GunsList);
  v.Field("StatsPanels", StatsPanels);
  v.Field("Glow", Glow);
  v.Field("GunsPrice", GunsPrice);
  v.Field("GunPrice", GunPrice);
  v.Field("totalEarningTxt", totalEarningTxt);
  v.Field("Lock", Lock);
  v.Field("BuyButton", BuyButton);
  v.Field("playButton", playButton);
  v.Field("insuficientCash", insuficientCash);
  v.Field("loadingpanel", loadingpanel);
  v.Field("weaponselection", weaponselection);
  v.Field("MainMenu", MainMenu);
}

// With no models wired, all kPositions can still be chosen. A longer list is cut to kPositions,
// since Update treats anything past that as locked.
int GunSelection::Positions() const {
  const int shown = GunsList.empty() ? kPositions : static_cast<int>(GunsList.size());
  return std::min(shown, kPositions);
}

// A missing or negative price counts as 0, so a purchase can never add coins.
int GunSelection::PriceAt(int position) const {
  if (position < 0 || position >= static_cast<int>(GunsPrice.size())) return 0;
  return std::max(GunsPrice[static_cast<size_t>(position)], 0);
}

// Does no range check: callers pass only positions from 0 to kPositions - 1.
static const savekeys::IntKey& OwnedKey(int position) {
  return savekeys::LoadoutOwned[static_cast<size_t>(position)];
}

void GunSelection::Awake() {
  // Marks the first gun as owned before anything is selected, so the fallback to position 0 below
  // lands on a gun that can be played.
  SavedState::Set(OwnedKey(0), 1);
  const int stored = SavedState::Get(savekeys::Gun);
  if (stored < 0 || stored >= Positions()) {
    eng::Log::Line(eng::LogLevel::Warning, "loadout: the stored gun ", stored, " is not on this screen; gun 1 instead");
    SelectGun(0);
  } else {
    SelectGun(stored);
  }
}

void GunSelection::Start() {
  eng::AudioListener::SetVolume(1);
  eng::Time::SetTimeScale(1);
  eng::App::services().SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  isLocked = false;
  eng::Log::Info("screen: the loadout");
}

void GunSelection::Update() {
  // The buttons show last frame's lock state: a purchase shows one frame later.
  SceneObjects::Switch(Lock, isLocked);
  SceneObjects::Switch(BuyButton, isLocked);
  SceneObjects::Switch(playButton, !isLocked);
  // The range tests come first and stop the expression before OwnedKey is indexed out of bounds. A
  // stored value other than 1 means locked.
  isLocked = activeObjectIdx < 0 || activeObjectIdx >= kPositions || SavedState::Get(OwnedKey(activeObjectIdx)) != 1;
  if (eng::Text* t = totalEarningTxt.get()) t->SetText(std::to_string(SavedState::Get(savekeys::TotalEarning)));
}

void GunSelection::SelectGun(int index) {
  if (index < 0 || index >= Positions()) {
    eng::Log::Line(eng::LogLevel::Warning, "loadout: there is no gun ", index, "; gun ", activeObjectIdx + 1,
                   " stays");
    return;
  }
  activeObjectIdx = index;
  // The three lists run in parallel: the entry at index is switched on and the rest off. Each is
  // walked by its own length, so one may be shorter than the others.
  for (auto* list : {&GunsList, &StatsPanels, &Glow})
    for (size_t i = 0; i < list->size(); ++i) SceneObjects::Switch((*list)[i], static_cast<int>(i) == index);
  if (eng::Text* t = GunPrice.get()) t->SetText(std::to_string(PriceAt(index)));
  eng::Log::Line(eng::LogLevel::Verbose, "loadout: gun ", index + 1);
}

void GunSelection::Play() {
  const int p = activeObjectIdx;
  if (!isLocked) {
    EnableMenu(loadingpanel.get());
    // Stored counting from 0, as Awake reads it back; the log lines elsewhere count from 1.
    SavedState::Set(savekeys::Gun, p);
    eng::Log::Line(eng::LogLevel::Info, "Gun :", p);
    // The scene changes only after this delay, which gives the loading panel time to be seen.
    Invoke("Onloading", kLoadingSeconds);
    return;
  }
  const int balance = SavedState::Get(savekeys::TotalEarning);
  // Ownership is read again because isLocked stays true until the next Update: a second press in
  // the same frame cannot charge twice. With 500 coins and a price of 300, 200 are left.
  if (p >= 1 && p < Positions() && balance >= PriceAt(p) && SavedState::Get(OwnedKey(p)) == 0) {
    SavedState::Set(savekeys::TotalEarning, balance - PriceAt(p));
    SavedState::Set(OwnedKey(p), 1);
    eng::Log::Line(eng::LogLevel::Info, "loadout: bought gun ", p + 1, " for ", PriceAt(p), " coins, ",
                   balance - PriceAt(p), " left");
  } else {
    EnableMenu(insuficientCash.get());
  }
}

// Works as a toggle: a panel already open is closed, and the others stay as they are.
void GunSelection::EnableMenu(GameObject* panel) {
  if (!panel) {
    eng::Log::Warning("loadout: EnableMenu names no panel");
    return;
  }
  if (panel->activeSelf()) {
    panel->SetActive(false);
    return;
  }
  // The panel asked for may be one of these four, so they are all switched off before it is
  // switched on.
  for (const auto* other : {&weaponselection, &MainMenu, &insuficientCash, &loadingpanel})
    SceneObjects::Switch(*other, false);
  panel->SetActive(true);
}

void GunSelection::No() {
  SceneObjects::Switch(insuficientCash, false);
  // The size test covers a screen wired without models, where a gun can be chosen but there is
  // none to show.
  if (activeObjectIdx < static_cast<int>(GunsList.size()))
    SceneObjects::Switch(GunsList[static_cast<size_t>(activeObjectIdx)], true);
}

void GunSelection::Wait() { SceneObjects::Switch(insuficientCash, false); }

// Goes to the same scene as Play, but at once and without storing the chosen gun.
void GunSelection::Back() { eng::SceneManager::LoadScene(kNextScene); }

void GunSelection::Onloading() {
  eng::Log::Line(eng::LogLevel::Info, "screen: '", kNextScene, "'");
  eng::SceneManager::LoadScene(kNextScene);
}
