/*
 * Resets the time scale on every enable; when it has to create the controllers, it requests no
 * banner itself.
 */
#include "game/ads/MainMenuadloader.h"

#include "engine/core/Clock.h"
#include "game/ads/AdControllerLoader.h"
#include "game/ads/Adscaller.h"

ENG_DEFINE_COMPONENT(MainMenuadloader, eng::Component) {}

void MainMenuadloader::OnEnable() {
  eng::Time::SetTimeScale(1);
  if (Adscaller* ads = Adscaller::instance.get()) {
    ads->show_smartbanner();
    return;
  }
  AdControllerLoader::CreateOnce();
}
