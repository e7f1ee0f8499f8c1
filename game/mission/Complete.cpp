#include "game/mission/Complete.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/mission/PanelReadouts.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Complete, eng::Component) { c.Method("EarningCoins", &Complete::EarningCoins); }

void Complete::Visit(FieldVisitor& v) {
  v.Field("Skull", Skull);
  v.Field("killzombiesTitle", killzombiesTitle);
  v.Field("killzombies", killzombies);
  v.Field("TimeTitle", TimeTitle);
  v.Field("TimeText", TimeText);
  v.Field("EarningTextTitle", EarningTextTitle);
  v.Field("EarningText", EarningText);
  v.Field("completesound", completesound);
  v.Field("coinsounds", coinsounds);
  v.Field("Restart", Restart);
  v.Field("Next", Next);
  v.Field("Home", Home);
  v.Field("Coinscountingobject", Coinscountingobject);
  v.Field("sourcecoins", sourcecoins);
  v.Field("Earning", Earning);
}

void Complete::OnEnable() {
  // Every showing of the panel is a won mission, and every won mission pays.
  Earning = Random::Shared().Range(100, 250);
  if (killzombies) killzombies->SetText(std::to_string(PanelReadouts::Kills(true)));
  if (TimeText) TimeText->SetText(PanelReadouts::Time());
  const int balance = SavedState::Add(savekeys::TotalEarning, Earning);
  SavedState::Set(savekeys::Rewards, SavedState::Get(savekeys::Rewards) + 0.02f);
  Log::Line(LogLevel::Info, "success panel: ", PanelReadouts::Kills(true), " kills in ", PanelReadouts::Time(),
            ", reward ", Earning, " coins, balance ", balance);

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

  StartRoutine(Animatebutton(), "Animatebutton");
}

// Counts on real time: the game behind the panel may be slowed or stopped.
Routine Complete::Animatebutton() {
  PanelReadouts::RowSlide(Skull.get());
  co_await WaitRealSeconds(1.9);
  std::vector<Ref<Text>> rows{killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText};
  co_await PanelReadouts::SlideRows(std::move(rows), 0.3);
  Ref<Complete> self = this;
  Tween::Value(gameObject(), 0, static_cast<float>(Earning), 0.5f,
               [self](float value) {
                 if (self) self->EarningCoins(value);
               })
      .SetEase(Ease::InOutCubic)
      .SetIgnoreTimeScale(true);
  co_await WaitRealSeconds(0.5);
  PanelReadouts::SpringSlide(Restart.get());
  PanelReadouts::SpringSlide(Next.get());
  PanelReadouts::SpringSlide(Home.get());
  // Not a full stop: what runs on scaled time behind the panel keeps creeping forward.
  Time::SetTimeScale(0.001f);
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
