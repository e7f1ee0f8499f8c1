/*
 * Plays a campaign level's opening shot and gives the level to the player once it has run far
 * enough. Start finds the level's row in kHandOvers and fires the shot, Update polls ShotDone, and
 * Hand then does the level's own steps and switches this object off. The level number is read once
 * in Start, and all later choices use that copy. Where there is no row to follow, the object goes
 * off in Start.
 */
#include "game/actors/AnimationCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(AnimationCamera, Component) {
  c.Method("MadeLevelChanges", &AnimationCamera::MadeLevelChanges);
  c.Method("DelayLoad", &AnimationCamera::DelayLoad);
}

void AnimationCamera::Visit(FieldVisitor& v) {
  v.Field("AnimAnimator", AnimAnimator);
  v.Field("timeLine", timeLine);
}

void AnimationCamera::Start() {
  // An animator on this object wins over the one set in the scene.
  if (auto* own = gameObject().GetComponent<Animator>()) AnimAnimator = own;
  level_ = LevelManegs::Levelindex;
  // The pointer can be kept because kHandOvers is a static array.
  for (const HandOver& row : kHandOvers)
    if (row.level == level_) row_ = &row;
  if (!row_ || PlayModes::Current() != PlayMode::Campaign) {
    // One scene serves every mode and many levels, and only some campaign levels open on a
    // shot: on the others the intro camera would stand in front of the player's own for the
    // whole level (arcade and survival count their levels another way).
    Log::Line(LogLevel::Verbose, "AnimationCamera: level ", level_, " opens with no shot; the intro camera goes off");
    // Outside the campaign a row may still have matched by number; clearing it keeps Update from
    // handing over.
    row_ = nullptr;
    gameObject().SetActive(false);
    return;
  }
  MadeLevelChanges();
}

void AnimationCamera::MadeLevelChanges() {
  // Levelindex counts from 0 and the triggers from 1, so index 1 fires "Level02" and 9 fires
  // "Level10". Rows 0, 2 and 8 fire no trigger; 2 and 8 just watch the state the animator is in.
  const char* shot = level_ == 1 ? "Level02" : level_ == 9 ? "Level10" : nullptr;
  if (!shot) return;
  if (Animator* animator = AnimAnimator.get()) animator->SetTrigger(shot);
  else Log::Line(LogLevel::Warning, "AnimationCamera on '", gameObject().name(), "': no animator for the shot ", shot);
}

bool AnimationCamera::ShotDone(float after) {
  // Level 0's row holds -1 and leaves here, before an animator is asked for.
  if (after < 0) return true;
  Animator* animator = AnimAnimator.get();
  if (!animator || !animator->controller()) {
    // A camera with no shot to watch would keep the player from the level for good.
    if (!saidNoShot_)
      Log::Line(LogLevel::Error, "AnimationCamera on '", gameObject().name(), "': no animated shot for level ",
                level_, "; handing over at once");
    saidNoShot_ = true;
    return true;
  }
  // Level 1 goes on past 0.7, which is 7 seconds into a 10 second shot. The rows with 1.0 need the
  // state to have played right through. During a blend the time is not trusted, so the test waits.
  return animator->normalizedTime() > after && !animator->IsInTransition();
}

void AnimationCamera::Update() {
  if (!row_ || handedOver_ || !ShotDone(row_->after)) return;
  // Set before Hand, so the steps run once even if this object is switched on again later.
  handedOver_ = true;
  Hand(level_);
}

void AnimationCamera::Hand(int level) {
  GameManager* gm = GameManager::instance.get();
  ObjectivesHandler* oh = ObjectivesHandler::instance.get();
  // The hand-over still goes ahead with whichever of the two exists, so each use below checks its
  // pointer.
  if (!gm || !oh)
    Log::Line(LogLevel::Error, "AnimationCamera: the scene has no ", !gm ? "GameManager" : "objectives handler",
              "; the hand-over is only partial");
  auto missionText = [gm](const char* text) {
    if (gm && gm->MissionStatement) gm->MissionStatement->SetText(text);
  };
  if (level == 0) Log::Info("true");
  if (gm) gm->OnFpsObjects();
  // The order differs by level: 0 moves the mission on and then calls mission_starter, 1 only
  // moves it on, and 2 calls mission_starter now and moves on 8 seconds later.
  switch (level) {
    case 0:
      missionText(" ");
      if (oh) {
        oh->AdvanceObjective();
        oh->SelectWeaponSlot(2);
        oh->mission_starter();
      }
      break;
    case 1:
      missionText(" ");
      if (oh) {
        oh->AdvanceObjective();
        oh->SelectWeaponSlot(2);
      }
      break;
    case 2:
      if (oh) {
        oh->mission_starter();
        oh->SelectWeaponSlot(2);
      }
      Invoke("DelayLoad", kLevel2StepDelay);
      break;
    default:  // 8 and 9
      if (oh) oh->SelectWeaponSlot(2);
      Invoke("DelayLoad", 0);
      break;
  }
  // DelayLoad may still be waiting at this point, so the code relies on delayed calls running
  // while the object is off.
  gameObject().SetActive(false);
  if (FPSPlayer* player = FPSPlayer::Find()) SceneObjects::Switch(player->crosshairUiObj, true);
  if (level == 0) SceneObjects::Switch(timeLine, true);
}

void AnimationCamera::DelayLoad() {
  // Looked up afresh, because on level 2 this runs 8 seconds after Hand.
  if (ObjectivesHandler* oh = ObjectivesHandler::instance.get()) oh->AdvanceObjective();
  else Log::Error("AnimationCamera: no objectives handler to move on");
}
