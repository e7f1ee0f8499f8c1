/*
 * Switches a mission's HUD and its pause, win and fail panels, and moves between scenes. The
 * fading operations share one path: FadeOutThen raises the curtain image and schedules a second
 * method by name, which then loads a scene or takes the curtain away. Complete_On_Delay and
 * Failed_On_Delay also work in two steps, a banner first and the matching panel later. Yes and
 * BackButton ask for their scene at once, without a fade.
 */
#include "game/mission/UIManager.h"

#include <string>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/mission/Banners.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

// The delayed calls below name their targets as strings, such as "LevelComplete" or
// "Restart_On_Delay", and those strings are among the names registered here. Renaming a method
// means changing its entry and every string that names it.
ENG_DEFINE_COMPONENT(UIManager, eng::Component) {
  c.Method("ClearUI", &UIManager::ClearUI);
  c.Method("showUI", &UIManager::showUI);
  c.Method("pauseFunction", &UIManager::pauseFunction);
  c.Method("FailedFunction", &UIManager::FailedFunction);
  c.Method("LevelComplete", &UIManager::LevelComplete);
  c.Method("ClearPanel", &UIManager::ClearPanel);
  c.Method("MenuFun", &UIManager::MenuFun);
  c.Method("RestartFun", &UIManager::RestartFun);
  c.Method("ResumeFun", &UIManager::ResumeFun);
  c.Method("NextFunction", &UIManager::NextFunction);
  c.Method("Wait", &UIManager::Wait);
  c.Method("Yes", &UIManager::Yes);
  c.Method("BackButton", &UIManager::BackButton);
  c.Method("Complete_On_Delay", &UIManager::Complete_On_Delay);
  c.Method("Failed_On_Delay", &UIManager::Failed_On_Delay);
  c.Method("SkipTutorial", &UIManager::SkipTutorial);
  c.Method("MenuFun_On_Delay", &UIManager::MenuFun_On_Delay);
  c.Method("Restart_On_Delay", &UIManager::Restart_On_Delay);
  c.Method("ResumeFun_On_Delay", &UIManager::ResumeFun_On_Delay);
  c.Method("NextFun_On_Delay", &UIManager::NextFun_On_Delay);
}

void UIManager::Visit(FieldVisitor& v) {
  v.Field("pauseMenu", pauseMenu);
  v.Field("gameComplete", gameComplete);
  v.Field("gameFailed", gameFailed);
  v.Field("loading", loading);
  v.Field("Tutorial_", Tutorial_);
  v.Field("PauseButton", PauseButton);
  v.Field("TimeBar", TimeBar);
  v.Field("ZoombieCountingBar", ZoombieCountingBar);
  v.Field("Healthbar", Healthbar);
  v.Field("Map", Map);
  v.Field("controls", controls);
  v.Field("FadeImage", FadeImage);
  v.Field("VictorySign", VictorySign);
  v.Field("DefeatSign", DefeatSign);
  v.Field("Source", Source);
  v.Field("Victory", Victory);
  v.Field("Defeat", Defeat);
  v.Field("TutorialText", TutorialText);
  v.Field("gameOver", gameOver);
}

namespace {

constexpr auto Switch = &SceneObjects::Switch;

// This driver knows the menu scene by these names, not GameManager's "LobbyScene"; a build
// whose scene list lacks them logs the refused load and stays where it is.
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kMainMenuSpaced = "Main Menu";

}  // namespace

// A later UIManager that wakes replaces the earlier one in instance, so the static refers to the
// most recently awakened driver.
void UIManager::Awake() {
  instance = this;
  App::services().SetTargetFrameRate(60);
}

// Time scale is static engine state, so a scene entered from a paused one is put back to normal
// speed here.
void UIManager::Start() {
  App::services().SetSleepTimeout(SleepTimeout::NeverSleep);
  Time::SetTimeScale(1);
}

void UIManager::SwitchHud(bool on) {
  // The list holds addresses, so Switch gets the member references themselves and none is copied
  // into the list.
  for (auto* o : {&Map, &ZoombieCountingBar, &Healthbar, &TimeBar, &PauseButton, &controls}) Switch(*o, on);
}

void UIManager::ClearUI() { SwitchHud(false); }
void UIManager::showUI() { SwitchHud(true); }

void UIManager::pauseFunction() { Switch(pauseMenu, true); }
void UIManager::FailedFunction() { Switch(gameFailed, true); }
void UIManager::LevelComplete() { Switch(gameComplete, true); }

// Closes the three panels only; the loading screen, banners, tutorial objects and HUD stay as they
// are.
void UIManager::ClearPanel() { SceneObjects::SwitchAll({pauseMenu, gameFailed, gameComplete}, false); }

// Fades the curtain from its present alpha to 1, then runs the named method after a delay of 1.
// The call is scheduled even when there is no image, so a scene without a curtain still restarts,
// resumes or leaves.
void UIManager::FadeOutThen(const char* delayedCall) {
  Time::SetTimeScale(1);
  if (Image* image = FadeImage.get()) {
    image->gameObject().SetActive(true);
    // Ending the earlier fade first keeps two tweens from writing the alpha at once; the new one
    // starts from wherever the old one stopped.
    fade_.Kill();
    // The step function captures a Ref and tests it before each write, instead of holding the raw
    // pointer for the length of the fade.
    Ref<Image> target = image;
    fade_ = Tween::Value(image->gameObject(), image->alpha(), 1.0f, 1.0f, [target](float a) {
      if (target) target->SetAlpha(a);
    });
  } else {
    Log::Line(LogLevel::Warning, "UIManager: no FadeImage set; ", delayedCall, " follows without a fade");
  }
  Invoke(delayedCall, 1);
}

// Setting the alpha outright must also end the fade, or its last step would put the
// curtain back over the screen in the same frame.
void UIManager::SetFadeAlpha(float alpha) {
  fade_.Kill();
  if (FadeImage) FadeImage->SetAlpha(alpha);
}

void UIManager::MenuFun() { FadeOutThen("MenuFun_On_Delay"); }
void UIManager::RestartFun() { FadeOutThen("Restart_On_Delay"); }
void UIManager::ResumeFun() { FadeOutThen("ResumeFun_On_Delay"); }
void UIManager::NextFunction() { FadeOutThen("NextFun_On_Delay"); }

void UIManager::MenuFun_On_Delay() { SceneManager::LoadScene(kMainMenu); }
void UIManager::NextFun_On_Delay() { SceneManager::LoadScene(kMainMenu); }

// The curtain is cleared before the scene is checked, so a refused restart leaves the player with
// a visible screen. A negative build index marks a scene that cannot be reloaded by index.
void UIManager::Restart_On_Delay() {
  SetFadeAlpha(0);
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene || scene->buildIndex() < 0) {
    Log::Line(LogLevel::Error, "UIManager: restart asked for, but the scene '", scene ? scene->name() : "(none)",
              "' is not in the build list; staying");
    return;
  }
  SceneManager::LoadScene(scene->buildIndex());
}

// Time scale needs no change here, as FadeOutThen has already set it to 1. The fade is ended
// before its image is switched off, and the next FadeOutThen switches the image on again.
void UIManager::ResumeFun_On_Delay() {
  Switch(pauseMenu, false);
  SetFadeAlpha(0);
  if (FadeImage) FadeImage->gameObject().SetActive(false);
}

void UIManager::Wait() { gameOver = true; }

void UIManager::Yes() { SceneManager::LoadScene(kMainMenuSpaced); }

void UIManager::BackButton() {
  // The loading screen goes up before the load is asked for, so it is already switched on when the
  // scene change begins.
  Switch(loading, true);
  SceneManager::LoadScene(kMainMenuSpaced);
}

// Takes the HUD away, shows the banner, and leaves it a delay of 3 before LevelComplete opens the
// panel. Failed_On_Delay runs the same sequence with the defeat sign and panel.
void UIManager::Complete_On_Delay() {
  ClearUI();
  Banners::Sign(VictorySign.get(), Source.get(), Victory);
  Invoke("LevelComplete", 3);
}

void UIManager::Failed_On_Delay() {
  ClearUI();
  Banners::Sign(DefeatSign.get(), Source.get(), Defeat);
  Invoke("FailedFunction", 3);
}

void UIManager::SkipTutorial() {
  Switch(Tutorial_, false);
  Switch(TutorialText, false);
}
