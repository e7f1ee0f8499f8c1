/*
 * Moves a campaign mission along when the player enters a zone, with the effect chosen by level
 * number. Start records whether this is the campaign and, on levels 1 and 2, also does something
 * before anyone walks in. OnTriggerEnter then picks the level's case, and most of the work goes
 * through the ObjectivesHandler and the manager's mission label. Alerts on level 6 are shown at
 * once and cleared by a delayed call.
 */
#include "game/actors/Checkpoint.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/presentation/Typing.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Checkpoint, Component) {
  c.Method("LoadingDelayFunction", &Checkpoint::LoadingDelayFunction);
}

namespace {

// Gives null when there is no manager or no label, and ShowNow then does nothing.
Text* MissionLabel() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->MissionStatement.get() : nullptr;
}

void ShowNow(const char* text) {
  if (Text* label = MissionLabel()) label->SetText(text);
}

}  // namespace

void Checkpoint::Start() {
  // The level index counts another list of levels outside the campaign, whose routes have
  // no checkpoints.
  campaign_ = PlayModes::Current() == PlayMode::Campaign;
  if (!campaign_) {
    Log::Line(LogLevel::Info, "checkpoint '", gameObject().name(), "' stays idle in ",
              PlayModes::Name(PlayModes::Current()), " mode");
    return;
  }
  switch (LevelManegs::Levelindex) {
    case 1:
      // Level 1 moves on twice: here once the objectives exist, and again when the player walks
      // in.
      StartRoutine(FirstStep(), "FirstStep");
      break;
    case 2:
      Typing::TypeOn(MissionLabel(), "Now...Move towards Checkpoint...", 2);
      break;
    default:
      break;
  }
}

Routine Checkpoint::FirstStep() {
  // The objectives register on their own first frame, which may come after this one's;
  // moving on before they set up their first step would be undone by it.
  const std::function<bool()> registered = [] { return static_cast<bool>(ObjectivesHandler::instance); };
  co_await WaitUntil(registered);
  // Used without a null check because the wait above ends only once instance is set.
  ObjectivesHandler* oh = ObjectivesHandler::instance.get();
  oh->AdvanceObjective();
  oh->mission_starter();
}

void Checkpoint::Advance() {
  if (ObjectivesHandler* oh = ObjectivesHandler::instance.get()) oh->AdvanceObjective();
  else Log::Line(LogLevel::Error, "checkpoint '", gameObject().name(), "': no objectives handler to move on");
}

// No visit is remembered, so each entry by a Player object runs its case again. A step that should
// count once has to hide the checkpoint.
void Checkpoint::OnTriggerEnter(GameObject& other) {
  if (!campaign_ || !other.CompareTag("Player")) return;
  switch (LevelManegs::Levelindex) {
    case 1: {
      // The player gets into the vehicle: the rig and its crosshair go.
      FPSPlayer* player = FPSPlayer::Find();
      if (player) SceneObjects::Switch(player->crosshairUiObj, false);
      Advance();
      if (GameManager* gm = GameManager::instance.get()) gm->OffFpsObjects();
      break;
    }
    case 2:
      Advance();
      break;
    case 6:
      // Two checkpoints' behaviours share level 6, told apart by the object's name, so renaming it
      // in the scene changes what it does.
      if (gameObject().name() == kBomberWaveName) {
        ShowNow("Alert! : Suicide Bombers wave coming your way");
        Invoke("LoadingDelayFunction", kAlertSeconds);
        if (ObjectivesHandler* oh = ObjectivesHandler::instance.get()) {
          // Clears whichever step is current and starts step 3 directly: from step 1, step 2 is
          // passed over.
          oh->ClearObjective(oh->CurrentObjective);
          oh->InitObjective(kBomberWaveStep);
        } else {
          Log::Line(LogLevel::Error, "checkpoint '", gameObject().name(), "': no objectives handler to start the bombers");
        }
      } else {
        ShowNow("Alert! : Enemy wave is coming..");
        Invoke("LoadingDelayFunction", kAlertSeconds);
        Advance();
      }
      break;
    case 14:
      Advance();
      // Typed out rather than shown at once, and no delayed call clears it, unlike the level 6
      // alerts.
      Typing::TypeOn(MissionLabel(), "Alert! : Suicide Bombers wave coming your way", 2);
      break;
    default:
      break;
  }
}

// Blanks the label 3.5 seconds after a level 6 alert, whatever it holds by then.
void Checkpoint::LoadingDelayFunction() { ShowNow(" "); }
