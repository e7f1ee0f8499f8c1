#include "engine/scene/Prefabs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace eng {

using nlohmann::json;

static Scene& TargetScene(Transform* parent) {
  Application& app = Application::Current();
  if (parent && parent->gameObject().scene()) return *parent->gameObject().scene();
  return app.activeScene() ? *app.activeScene() : app.persistentScene();
}

static GameObject* Place(LoadContext& ctx, const json& objects, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
  auto built = SceneBuilder::Build(objects, TargetScene(parent), parent, ctx);
  if (built.roots.empty()) return nullptr;
  GameObject* root = built.roots.front();
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  SceneBuilder::Activate(built);
  return root;
}

GameObject* Prefabs::Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
  const json* doc = Resources::LoadJson("prefabs", prefab);
  if (!doc || !doc->contains("objects")) {
    Log::Line(LogLevel::Error, "Instantiate: no usable prefab named '", prefab, "'");
    return nullptr;
  }
  LoadContext ctx{Resources::ContentPath("prefabs", prefab)};
  return Place(ctx, (*doc)["objects"], parent, &position, &rotation);
}

GameObject* Prefabs::Instantiate(std::string_view prefab, Transform* parent) {
  const json* doc = Resources::LoadJson("prefabs", prefab);
  if (!doc || !doc->contains("objects")) {
    Log::Line(LogLevel::Error, "Instantiate: no usable prefab named '", prefab, "'");
    return nullptr;
  }
  LoadContext ctx{Resources::ContentPath("prefabs", prefab)};
  return Place(ctx, (*doc)["objects"], parent, nullptr, nullptr);
}

GameObject* Prefabs::Clone(GameObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent) {
  LoadContext ctx{"copy of '" + original.name() + "'"};
  json objects = SceneBuilder::Serialize(original, ctx.external);
  return Place(ctx, objects, parent, &position, &rotation);
}

GameObject* Prefabs::Clone(GameObject& original, Transform* parent) {
  LoadContext ctx{"copy of '" + original.name() + "'"};
  json objects = SceneBuilder::Serialize(original, ctx.external);
  return Place(ctx, objects, parent, nullptr, nullptr);
}

}  // namespace eng
