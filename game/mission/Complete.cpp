#include "game/mission/Complete.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Complete, eng::Component) { c.Method("EarningCoins", &Complete::EarningCoins); }

Complete::Complete() : LevelPanel({.showsTarget = true, .afterSkull = 1.9, .slidesEarning = true, .slowsPlay = true}) {}

void Complete::Visit(FieldVisitor& v) {
  LevelPanel::Visit(v);
  v.Field("TimeText", TimeText);
  v.Field("completesound", completesound);
  v.Field("coinsounds", coinsounds);
  v.Field("Restart", Restart);
  v.Field("Next", Next);
  v.Field("Home", Home);
  v.Field("Coinscountingobject", Coinscountingobject);
  v.Field("sourcecoins", sourcecoins);
  v.Field("Earning", Earning);
}

void Complete::OnShown() {
  // Every showing of the panel is a won mission, and every won mission pays.
  Earning = Random::Shared().Range(100, 250);
  const int balance = SavedState::Add(savekeys::TotalEarning, Earning);
  SavedState::Set(savekeys::Rewards, SavedState::Get(savekeys::Rewards) + 0.02f);
  Log::Line(LogLevel::Info, "success panel: ", shownKills(), " kills in ", shownTime(), ", reward ", Earning,
            " coins, balance ", balance);

  // One coin rattle object for the panel's life: showing the panel again reuses it rather
  // than leaving another behind in the scene each time.
  if (!Coinscountingobject || !sourcecoins) {
    if (Coinscountingobject) GameObject::Destroy(Coinscountingobject.get());
    GameObject* coins = GameObject::Create("Coinscountingobject", gameObject().scene());
    // Built switched off so the source never wakes up with its default play-on-awake.
    coins->SetActive(false);
    auto* source = coins->AddComponent<AudioSource>();
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
    coins->SetActive(true);
    Coinscountingobject = coins;
    sourcecoins = source;
  }
  sourcecoins->SetClip(coinsounds);
}

void Complete::EarningCoins(float value) {
  if (EarningText) {
    // Halves go to the even neighbour, so 2.5 coins read 2 and 3.5 read 4.
    const float rounded = std::nearbyint(value);
    if (std::isfinite(rounded) && std::fabs(rounded) < 2e9f)
      EarningText->SetText(std::to_string(static_cast<long>(rounded)));
    else
      Log::Line(LogLevel::Warning, "Complete: coin count ", value, " cannot be shown; the label keeps its text");
  }
  if (sourcecoins) sourcecoins->Play();
}
