/*
 * Instantiates the ad-controller prefab when a loader is enabled, and keeps it across scene
 * changes. A flag and Adscaller::instance both bar a second copy; resetting the statics clears the
 * flag for the next run.
 */
#include "game/ads/AdControllerLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Prefabs.h"
#include "game/ads/Adscaller.h"

ENG_DEFINE_COMPONENT(AdControllerLoader, eng::Component) {}

namespace {

bool gCreated = false;
const bool gReset = eng::Statics::OnReset([] { gCreated = false; });

}  // namespace

bool AdControllerLoader::created() { return gCreated; }

bool AdControllerLoader::CreateOnce() {
  if (gCreated || Adscaller::instance) return true;
  // Set before the prefab is made, so a failed attempt is not repeated.
  gCreated = true;
  eng::GameObject* controller = eng::Prefabs::Instantiate(kPrefab);
  if (!controller) {
    eng::Log::Error("ads: the prefab \"AdController\" could not be made; this run has no ads");
    return false;
  }
  eng::GameObject::DontDestroyOnLoad(controller);
  eng::Log::Info("ads: the ad controllers are up");
  return true;
}

void AdControllerLoader::OnEnable() { CreateOnce(); }
