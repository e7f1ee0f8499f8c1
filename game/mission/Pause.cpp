#include "game/mission/Pause.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/mission/PanelReadouts.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Pause, eng::Component) { c.Method("EarningCoins", &Pause::EarningCoins); }

void Pause::Visit(FieldVisitor& v) {
  v.Field("Skull", Skull);
  v.Field("killzombiesTitle", killzombiesTitle);
  v.Field("killzombies", killzombies);
  v.Field("TimeTitle", TimeTitle);
  v.Field("Timetext", Timetext);
  v.Field("EarningTextTitle", EarningTextTitle);
  v.Field("EarningText", EarningText);
  v.Field("Restart", Restart);
  v.Field("Resume", Resume);
  v.Field("Home", Home);
  v.Field("coinsounds", coinsounds);
  v.Field("source", source);
}

void Pause::OnEnable() {
  if (killzombies) killzombies->SetText(std::to_string(PanelReadouts::Kills(false)));
  if (Timetext) Timetext->SetText(PanelReadouts::Time());
  source = gameObject().GetComponent<AudioSource>();
  StartRoutine(Animatebutton(), "Animatebutton");
}

// Counts on real time: the game is held at time scale 0 while paused, and stays so.
Routine Pause::Animatebutton() {
  PanelReadouts::RowSlide(Skull.get());
  co_await WaitRealSeconds(0.3);
  std::vector<Ref<Text>> rows{killzombiesTitle, killzombies, TimeTitle, Timetext};
  co_await PanelReadouts::SlideRows(std::move(rows), 0.3);
  // The pause panel keeps the coin count-up's rhythm but shows no earnings of its own.
  Ref<Pause> self = this;
  Tween::Value(gameObject(), 0, static_cast<float>(SavedState::Get(savekeys::TotalEarning)), 0.5f,
               [self](float value) {
                 if (self) self->EarningCoins(value);
               })
      .SetEase(Ease::InOutCubic)
      .SetIgnoreTimeScale(true);
  co_await WaitRealSeconds(0.5);
  PanelReadouts::SpringSlide(Restart.get());
  PanelReadouts::SpringSlide(Resume.get());
  PanelReadouts::SpringSlide(Home.get());
}

void Pause::EarningCoins(float /*value*/) {}
