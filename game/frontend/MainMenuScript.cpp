#include "game/shared/MainMenuScript.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

// The part of the lobby's controller the arcade map screen stands on; the lobby screen
// completes it.
ENG_DEFINE_COMPONENT(MainMenuScript, eng::Component) { c.Method("EnableMenu", &MainMenuScript::EnableMenu); }

void MainMenuScript::Visit(eng::FieldVisitor& v) {
  v.Field("Mission3", Mission3);
  v.Field("Mission5", Mission5);
  v.Field("UIMenu", UIMenu);
  v.Field("loadingPanel", loadingPanel);
  v.Field("LoadingP_Native", LoadingP_Native);
  v.Field("LOADING_AD", LOADING_AD);
  v.Field("loading_Text", loading_Text);
}

void MainMenuScript::Awake() { instance = this; }

void MainMenuScript::EnableMenu(eng::GameObject* panel) {
  if (!panel) {
    eng::Log::Warning("menu: no panel to open; the menu stays as it is");
    return;
  }
  for (const eng::Ref<eng::GameObject>& p : UIMenu)
    if (p) p->SetActive(false);
  panel->SetActive(true);
  eng::Log::Line(eng::LogLevel::Info, "menu: panel '", panel->name(), "'");
}
