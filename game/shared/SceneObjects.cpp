/*
 * Switches scene objects on or off; an unset entry in a list is skipped and the rest still switch.
 */
#include "game/shared/SceneObjects.h"

#include "engine/core/GameObject.h"

void SceneObjects::Switch(const eng::Ref<eng::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SceneObjects::SwitchAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on) {
  for (const auto& object : objects) Switch(object, on);
}
