#include "engine/app/ApplicationPause.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace eng {

void SendApplicationPause(Application& application, bool paused) {
  // Gathered first: a script may switch objects on or off, or make new ones, as it hears.
  std::vector<Component*> listeners;
  for (const auto& scene : application.scenes()) {
    if (!scene->isLoaded()) continue;
    scene->ForEachObject([&](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      for (const auto& c : o->components())
        if (c->isActiveAndEnabled()) listeners.push_back(c.get());
    });
  }
  // Destroys wait for the end of the frame, so every gathered script is still there; one
  // switched off by an earlier listener hears nothing.
  for (Component* c : listeners)
    if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

}  // namespace eng
