#include "game/mission/LevelFailed.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/mission/PanelReadouts.h"

using namespace eng;

ENG_DEFINE_COMPONENT(LevelFailed, eng::Component) {}

void LevelFailed::Visit(FieldVisitor& v) {
  v.Field("Skull", Skull);
  v.Field("killzombiesTitle", killzombiesTitle);
  v.Field("killzombies", killzombies);
  v.Field("TimeTitle", TimeTitle);
  v.Field("TimeText", TimeText);
  v.Field("EarningTextTitle", EarningTextTitle);
  v.Field("EarningText", EarningText);
  v.Field("Restart", Restart);
  v.Field("Home", Home);
}

void LevelFailed::OnEnable() {
  if (killzombies) killzombies->SetText(std::to_string(PanelReadouts::Kills(false)));
  if (TimeText) TimeText->SetText(PanelReadouts::Time());
  // A lost mission pays nothing.
  if (EarningText) EarningText->SetText("0");
  eng::Log::Line(eng::LogLevel::Info, "failure panel: ", PanelReadouts::Kills(false), " kills in ",
                 PanelReadouts::Time());
  StartRoutine(Animatebutton(), "Animatebutton");
}

// Counts on real time: the game behind the panel is stopped.
Routine LevelFailed::Animatebutton() {
  PanelReadouts::RowSlide(Skull.get());
  co_await WaitRealSeconds(0.3);
  std::vector<Ref<Text>> rows{killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText};
  co_await PanelReadouts::SlideRows(std::move(rows), 0.3);
  PanelReadouts::SpringSlide(Restart.get());
  PanelReadouts::SpringSlide(Home.get());
  Time::SetTimeScale(0.001f);
}
