/*
 * Builds live objects from a JSON "objects" array and writes a live subtree back to the same form.
 * Build walks the array depth first through a Builder, which creates each object, sets its
 * transform, and lets its components pull their fields through a JsonFieldReader. References wait
 * in the LoadContext until the walk is over, so an object may refer to one that comes later in the
 * file. The roots come back switched off, and the caller runs Activate once it is ready for them
 * to wake. Bad data is reported through the context and the rest of the file still builds.
 */
#include "engine/scene/SceneBuilder.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/Resources.h"

namespace eng {

using nlohmann::json;

namespace {

// State of one Build call. A prefab inside a scene gets a Builder and a LoadContext of its own, so
// id 1 in the prefab and id 1 in the scene do not clash.
struct Builder {
  Scene& scene;
  LoadContext& ctx;
  std::unordered_map<int64_t, GameObject*> ids;
  std::vector<GameObject*> roots;

  // Climbs from the object to the top of the hierarchy, putting each parent's name in front. The
  // result includes parents outside the file when Build was given one.
  static std::string PathOf(GameObject* o) {
    std::string path = o->name();
    for (Transform* t = o->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
  }

  // False means `out` was not touched, so the caller skips its setter and the object keeps its
  // value, which may come from a prefab. A missing key is silent; a malformed one, such as [1, 2],
  // is reported.
  bool ReadVec(const json& j, const char* key, Vector3& out, const std::string& who) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number()) {
      out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
      return true;
    }
    ctx.Problem(who, "", key, "should be [x, y, z], got " + it->dump() + "; keeping the default");
    return false;
  }

  // Top-level objects are held switched off until the whole file is built, so nothing
  // wakes before every field and reference is in place.
  GameObject* Object(const json& j, Transform* parent, bool top) {
    if (!j.is_object()) {
      ctx.Problem("?", "", "", "an object entry must be a JSON object, got " + j.dump());
      return nullptr;
    }
    std::string name = j.value("name", std::string("GameObject"));
    GameObject* o = nullptr;
    if (auto p = j.find("prefab"); p != j.end() && p->is_string()) {
      o = FromPrefab(p->get<std::string>(), name, parent);
    }
    if (!o) {
      o = GameObject::Create(name, &scene);
      if (top) o->SetActive(false);
      if (parent) o->transform().SetParent(parent, false);
    } else if (top) {
      o->SetActive(false);
    }
    // An object from a prefab arrives with the prefab's own root name, so the entry's name goes
    // over it.
    o->SetName(name);
    // Taken after naming and parenting, since PathOf reads both.
    std::string who = PathOf(o);
    if (auto it = j.find("id"); it != j.end()) {
      if (it->is_number_integer()) {
        if (!ids.emplace(it->get<int64_t>(), o).second)
          ctx.Problem(who, "", "id", "id " + it->dump() + " is used twice; the first keeps it");
      } else {
        ctx.Problem(who, "", "id", "should be a whole number, got " + it->dump());
      }
    }
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o->SetTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) o->SetLayer(it->get<int>());
    Vector3 v;
    Transform& t = o->transform();
    if (ReadVec(j, "position", v, who)) t.SetLocalPosition(v);
    if (ReadVec(j, "rotation", v, who)) t.SetLocalEulerAngles(v);
    if (ReadVec(j, "scale", v, who)) t.SetLocalScale(v);
    bool active = true;
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) active = it->get<bool>();
      else ctx.Problem(who, "", "active", "should be true or false, got " + it->dump());
    }
    // "Top" means top of the file, even when Build hangs it under a parent. roots and rootActive
    // grow together, so index i means the same object in both; an entry that is not an object adds
    // to neither.
    if (top) {
      roots.push_back(o);
      rootActive.push_back(active);
    } else {
      // A nested object can take its flag at once, because the top object above it is still off.
      o->SetActive(active);
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (it->is_array()) {
        for (const json& c : *it) Component(o, c, who);
      } else {
        ctx.Problem(who, "", "components", "should be an array");
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (it->is_array()) {
        for (const json& c : *it) Object(c, &t, false);
      } else {
        ctx.Problem(who, "", "children", "should be an array");
      }
    }
    // A key that this method reads must be listed here as well, or files that use it get a
    // warning.
    static const std::unordered_set<std::string> known = {
        "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "prefab"};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!known.count(it.key())) ctx.Problem(who, "", it.key(), "unknown object key; ignored");
    return o;
  }

  // Null makes the caller create an empty object instead. Otherwise the prefab's first root stands
  // for the entry, which then puts its own name, pose, components and children on top.
  GameObject* FromPrefab(const std::string& prefab, const std::string& name, Transform* parent) {
    const json* doc = Resources::LoadJson("prefabs", prefab);
    // The order of the tests matters: [] on a const json needs the key to exist.
    if (!doc || !doc->contains("objects") || !(*doc)["objects"].is_array() || (*doc)["objects"].empty()) {
      ctx.Problem(name, "", "prefab", "no usable prefab named '" + prefab + "'; an empty object stands in");
      return nullptr;
    }
    // The separate context resolves the prefab's references among its own objects and carries the
    // prefab's path. Only the number of problems is passed on to the outer file.
    LoadContext inner{Resources::ContentPath("prefabs", prefab)};
    auto built = SceneBuilder::Build((*doc)["objects"], scene, parent, inner);
    ctx.problems += inner.problems;
    if (built.roots.empty()) return nullptr;
    // The further roots are not handed back, so no later step would apply their flags.
    for (size_t i = 1; i < built.roots.size(); ++i) built.roots[i]->SetActive(built.rootActive[i]);
    return built.roots.front();  // still switched off; its entry here decides
  }

  void Component(GameObject* o, const json& j, const std::string& who) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      ctx.Problem(who, "", "components", "a component entry needs a \"type\" string, got " + j.dump());
      return;
    }
    std::string type = j["type"].get<std::string>();
    const ClassInfo* info = ClassRegistry::Find(type);
    // A class registered without a create function cannot be made from a file and is treated like
    // an unknown one.
    if (!info || !info->create) {
      ctx.Problem(who, "", "", "unknown component '" + type + "'; skipped");
      return;
    }
    // The eng:: prefix is needed because this method's name hides the class inside Builder.
    eng::Component* c = o->AddComponent(type);
    if (!c) return;
    if (auto it = j.find("enabled"); it != j.end()) {
      if (it->is_boolean()) c->SetEnabled(it->get<bool>());
      else ctx.Problem(who, type, "enabled", "should be true or false, got " + it->dump());
    }
    JsonFieldReader reader(j, ctx, who, type);
    // Visit names the component's fields to the reader, which looks them up in `j`. The check for
    // leftover keys has to follow it; "type" and "enabled" are excepted because they were handled
    // above.
    c->Visit(reader);
    reader.ReportUnclaimed({"type", "enabled"});
  }

  // "/Level/Door/Handle" looks for a root "Level" and then "Door/Handle" below it; "Level" alone
  // gives the root itself. When several roots share the name, the next is tried if the path is not
  // found under the first. Only this file's roots are searched.
  GameObject* ResolvePath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
      if (r->name() != rootName) continue;
      if (rest.empty()) return r;
      if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
  }

  // Runs once after all objects exist. A target is an id (7 or {"id": 7}), a path ("Level/Door" or
  // {"path": "Level/Door"}), or {"ext": n}, an index into ctx.external as Serialize writes it. One
  // that is not found, or lacks the type the slot wants, is reported and skipped.
  void ResolveReferences() {
    for (auto& ref : ctx.refs) {
      GameObject* target = nullptr;
      std::string described = ref.target.dump();
      const json& t = ref.target;
      if (t.is_number_integer() || t.is_number_unsigned() || (t.is_object() && t.contains("id"))) {
        const json& id = t.is_object() ? t["id"] : t;
        auto it = id.is_number_integer() ? ids.find(id.get<int64_t>()) : ids.end();
        if (it != ids.end()) target = it->second;
        described = "id " + id.dump();
      } else if (t.is_string() || (t.is_object() && t.contains("path"))) {
        const json& p = t.is_object() ? t["path"] : t;
        if (p.is_string()) target = ResolvePath(p.get<std::string>());
        described = "path " + p.dump();
      } else if (t.is_object() && t.contains("ext") && t["ext"].is_number_unsigned()) {
        size_t n = t["ext"].get<size_t>();
        if (n < ctx.external.size()) target = ctx.external[n];
        if (!target) continue;  // the outside object is gone; the clone keeps none, as the original
      }
      if (!target) {
        ctx.Problem(ref.object, ref.component, ref.field,
                    "refers to " + described + ", which is not in the file; left empty");
        continue;
      }
      if (!ref.slot.assign(target)) {
        ctx.Problem(ref.object, ref.component, ref.field,
                    "refers to '" + PathOf(target) + "', which has no " + ref.slot.typeName + "; left empty");
      }
    }
    ctx.refs.clear();
  }

  std::vector<bool> rootActive;
};

}  // namespace

SceneBuilder::Result SceneBuilder::Build(const json& objects, Scene& scene, Transform* parent, LoadContext& ctx) {
  // The braces fill the members in the order they are declared, rootActive last.
  Builder b{scene, ctx, {}, {}, {}};
  Result result;
  if (!objects.is_array()) {
    ctx.Problem("(file)", "", "objects", "should be an array of objects");
    return result;
  }
  for (const json& j : objects) b.Object(j, parent, true);
  b.ResolveReferences();
  result.roots = b.roots;
  result.rootActive = b.rootActive;
  return result;
}

void SceneBuilder::Activate(const Result& built) {
  for (size_t i = 0; i < built.roots.size(); ++i) built.roots[i]->SetActive(built.rootActive[i]);
}

json SceneBuilder::Serialize(GameObject& root, std::vector<GameObject*>& external) {
  std::unordered_map<GameObject*, int> ids;
  int next = 1;
  // Numbering is a pass of its own, so a reference to an object further down the tree already
  // finds its id while writing.
  detail::VisitTree(&root, [&](GameObject* o) { ids[o] = next++; });
  auto refs = [&](GameObject* target) -> json {
    if (auto it = ids.find(target); it != ids.end()) return it->second;
    // Each outside reference adds an entry, even for a target already listed: two references to
    // one object become ext 0 and ext 1.
    external.push_back(target);
    return json{{"ext", external.size() - 1}};
  };
  // A std::function, because the lambda calls itself for the children.
  std::function<json(GameObject*)> write = [&](GameObject* o) {
    Transform& t = o->transform();
    Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    json j = {{"id", ids[o]},
              {"name", o->name()},
              {"tag", o->tag()},
              {"layer", o->layer()},
              {"active", o->activeSelf()},
              {"position", {p.x, p.y, p.z}},
              {"rotation", {e.x, e.y, e.z}},
              {"scale", {s.x, s.y, s.z}}};
    json comps = json::array();
    for (auto& c : o->components()) {
      if (c->destroyPending()) continue;
      json cj = {{"type", c->classInfo().name}, {"enabled", c->enabled()}};
      JsonFieldWriter writer(cj, refs);
      c->Visit(writer);
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (Transform* child : t.children()) kids.push_back(write(&child->gameObject()));
    j["children"] = std::move(kids);
    return j;
  };
  // One root in an array, the shape that Build takes.
  return json::array({write(&root)});
}

}  // namespace eng
