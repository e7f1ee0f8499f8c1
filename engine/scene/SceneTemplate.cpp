/*
 * Holds a scene or prefab as a flat list of object specs and makes, resets or records live objects
 * from it. An index in the list is the link between a spec and its live object, and parents come
 * before their children. Build creates all objects and components first and fills in fields
 * second; Activate then switches the top objects on. Reset puts built objects back to the recorded
 * values, and Record goes the other way, from live objects to specs. The const methods still
 * change cached state: the built flag and the merged reset values.
 */
#include "engine/scene/SceneTemplate.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldApplier.h"
#include "engine/scene/FieldRecorder.h"
#include "engine/scene/LoadContext.h"

namespace eng {

using Kind = FieldOp::Kind;

namespace {

// Declared ahead because Merge and MergeOne call each other for nested records.
FieldOp MergeOne(const FieldOp& fallback, const FieldOp& given);

// The class's values with the file's on top, in the class's order: what a reset sets.
std::vector<FieldOp> Merge(const std::vector<FieldOp>& defaults, const std::vector<FieldOp>& given) {
  // One pass with a single cursor, so `given` must follow the order of `defaults`. With defaults
  // a, b, c and given b, the result is the default a, the merged b and the default c.
  std::vector<FieldOp> out;
  out.reserve(defaults.size());
  size_t next = 0;
  for (const FieldOp& d : defaults) {
    if (next < given.size() && given[next].name == d.name) out.push_back(MergeOne(d, given[next++]));
    else out.push_back(d);
  }
  return out;
}

FieldOp MergeOne(const FieldOp& fallback, const FieldOp& given) {
  if (given.kind == Kind::Skip) return fallback;
  if (given.kind == Kind::Record && fallback.kind == Kind::Record) {
    FieldOp merged = given;
    merged.items = Merge(fallback.items, given.items);
    return merged;
  }
  // The given array decides the length, and the defaults fill only its skipped elements: default
  // [1, 2, 3] with given [skip, 5] becomes [1, 5].
  if (given.kind == Kind::Array && fallback.kind == Kind::Array) {
    FieldOp merged = given;
    for (size_t i = 0; i < merged.items.size() && i < fallback.items.size(); ++i)
      merged.items[i] = MergeOne(fallback.items[i], given.items[i]);
    return merged;
  }
  return given;
}

}  // namespace

size_t SceneTemplate::componentCount() const {
  size_t n = 0;
  for (const ObjectSpec& o : objects) n += o.components.size();
  return n;
}

std::string SceneTemplate::PathOf(int object) const {
  // Any index outside the list, such as -1, stands for the file as a whole.
  if (object < 0 || static_cast<size_t>(object) >= objects.size()) return "(file)";
  std::vector<const std::string*> names;
  // Climbs by parent index until -1, so the names come out leaf first and are joined in reverse.
  for (int at = object; at >= 0; at = objects[static_cast<size_t>(at)].parent)
    names.push_back(&objects[static_cast<size_t>(at)].name);
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

bool SceneTemplate::Build(Scene& scene, Transform* parent, Instance& out, LoadContext* report,
                          std::string& failure) const {
  // Only the first build reports, since later ones would repeat the same problems.
  LoadContext* tell = built_ ? nullptr : report;
  built_ = true;
  // Filled with null so that the catch block can tell which objects were made before a throw.
  out.objects.assign(objects.size(), nullptr);
  out.components.clear();
  // Declared outside the try, with `component`, so that the failure message can say where the
  // build stopped.
  size_t at = 0;
  std::string_view component;
  try {
    for (; at < objects.size(); ++at) {
      const ObjectSpec& s = objects[at];
      component = {};
      GameObject* o = GameObject::Create(s.name, &scene);
      out.objects[at] = o;
      if (s.parent < 0) {
        o->SetActive(false);  // held off until Activate: nothing wakes half-built
        if (parent) o->transform().SetParent(parent, false);
      } else {
        // The parent's object already exists because its spec comes earlier in the list.
        o->transform().SetParent(&out.objects[static_cast<size_t>(s.parent)]->transform(), false);
        if (!s.active) o->SetActive(false);
      }
      // Values equal to "Untagged", layer 0 or an unset pose bit are not applied, so this relies
      // on a new object starting out with them.
      if (s.tag != "Untagged") o->SetTag(s.tag);
      if (s.layer != 0) o->SetLayer(s.layer);
      Transform& t = o->transform();
      if (s.pose & ObjectSpec::kPosition) t.SetLocalPosition(s.position);
      // Euler angles win when both kinds of rotation are present.
      if (s.pose & ObjectSpec::kEuler) t.SetLocalEulerAngles(s.euler);
      else if (s.pose & ObjectSpec::kRotation) t.SetLocalRotation(s.rotation);
      if (s.pose & ObjectSpec::kScale) t.SetLocalScale(s.scale);
      for (const ComponentSpec& c : s.components) {
        component = c.cls->name;
        eng::Component* made = o->AddComponent(*c.cls);
        // A null is stored too, so that the second pass can count through the components in step
        // with the specs.
        out.components.push_back(made);
        if (made && !c.enabled) made->SetEnabled(false);
      }
    }
    // Every object and component exists now, so each reference finds its target.
    FieldApplier::Context ctx;
    ctx.objects = &out.objects;
    ctx.report = tell;
    ctx.tmpl = this;
    size_t k = 0;
    for (at = 0; at < objects.size(); ++at) {
      for (const ComponentSpec& c : objects[at].components) {
        // k moves on even for a component that is then skipped; otherwise every later one would
        // get its neighbour's fields.
        eng::Component* made = out.components[k++];
        if (!made || c.fields.empty()) continue;
        component = c.cls->name;
        ctx.object = static_cast<int>(at);
        ctx.component = c.cls->name;
        FieldApplier apply(c.fields, ctx);
        made->Visit(apply);
        if (apply.missed() > 0 && tell)
          tell->Problem(
              static_cast<int>(at), c.cls->name, "",
              std::to_string(apply.missed()) +
                  " value(s) not set: the class names its fields differently from one Visit to the next");
      }
    }
  } catch (const std::exception& e) {
    std::string where = at < objects.size()
                            ? "object '" + LoadContext::QuoteTail(PathOf(static_cast<int>(at))) + "'"
                            : std::string("an object");
    if (!component.empty()) where += " (" + std::string(component) + ")";
    failure = file + ": " + where + ": could not be built (" + LoadContext::Quote(e.what(), 160) + ")";
    // Top objects are switched off, so nothing of this wakes before the end of the frame.
    for (size_t i = 0; i < objects.size(); ++i) {
      GameObject* o = out.objects[i];
      // Besides the top objects this catches one that was created but not yet put under its
      // parent, which would be left behind otherwise.
      if (o && (objects[i].parent < 0 || !o->transform().parent())) GameObject::Destroy(o);
    }
    out.objects.clear();
    out.components.clear();
    return false;
  }
  return true;
}

void SceneTemplate::Activate(const std::vector<GameObject*>& built) const {
  // Children took their flags during Build, so only top objects are switched here. After a failed
  // build the list is empty and nothing happens.
  for (size_t i = 0; i < objects.size() && i < built.size(); ++i)
    if (objects[i].parent < 0 && objects[i].active && built[i]) built[i]->SetActive(true);
}

const std::vector<std::vector<FieldOp>>& SceneTemplate::ResetFields() const {
  if (resetReady_) return resetFields_;
  std::unordered_map<const ClassInfo*, std::vector<FieldOp>> defaults;
  // A prototype stands alone, so an object it refers to has no index in the template.
  FieldRecorder::IndexOf outside = [](GameObject*) { return -1; };
  for (const ObjectSpec& o : objects) {
    for (const ComponentSpec& c : o.components) {
      // One prototype per class: three components of two classes create two prototypes and yield
      // three lists.
      auto [it, fresh] = defaults.try_emplace(c.cls);
      if (fresh) {
        std::unique_ptr<eng::Component> prototype = c.cls->create();
        FieldRecorder record(it->second, outside);
        prototype->Visit(record);
      }
      // Lists are stored flat, in the order of objects and then components, which is how Reset
      // counts through them.
      resetFields_.push_back(Merge(it->second, c.fields));
    }
  }
  resetReady_ = true;
  return resetFields_;
}

// `built` must come from this template, with its objects still alive: they are used by index
// without a null check.
void SceneTemplate::Reset(const Instance& built) const {
  const auto& fields = ResetFields();
  FieldApplier::Context ctx;
  ctx.objects = &built.objects;
  ctx.freshArrays = true;
  ctx.tmpl = this;
  size_t k = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    const ObjectSpec& s = objects[i];
    GameObject* o = built.objects[i];
    o->SetName(s.name);
    o->SetTag(s.tag);
    o->SetLayer(s.layer);
    // A top object's flag is left alone here; Activate is what switches it on.
    if (s.parent >= 0) o->SetActive(s.active);
    Transform& t = o->transform();
    // Unlike Build, this writes the default where the template gives no value, because the object
    // may have moved since.
    t.SetLocalPosition(s.pose & ObjectSpec::kPosition ? s.position : Vector3(0, 0, 0));
    if (s.pose & ObjectSpec::kEuler) t.SetLocalEulerAngles(s.euler);
    else t.SetLocalRotation(s.pose & ObjectSpec::kRotation ? s.rotation : Quaternion(1, 0, 0, 0));
    t.SetLocalScale(s.pose & ObjectSpec::kScale ? s.scale : Vector3(1, 1, 1));
    for (const ComponentSpec& c : s.components) {
      eng::Component* made = built.components[k];
      const std::vector<FieldOp>& values = fields[k++];
      if (!made) continue;
      made->SetEnabled(c.enabled);
      ctx.object = static_cast<int>(i);
      ctx.component = c.cls->name;
      FieldApplier apply(values, ctx);
      made->Visit(apply);
    }
  }
}

std::unique_ptr<SceneTemplate> SceneTemplate::Record(GameObject& root) {
  auto t = std::make_unique<SceneTemplate>();
  Record(root, *t);
  return t;
}

void SceneTemplate::Record(GameObject& root, SceneTemplate& t) {
  t.file = "copy of '";
  t.file += LoadContext::Quote(root.name());
  t.file += "'";
  t.problems = 0;
  t.built_ = true;  // a copy has nothing to report
  // The merged values belong to the old specs and must be worked out again.
  t.resetReady_ = false;
  t.resetFields_.clear();
  // Objects first (parents before children), so that references can name any of them.
  // Specs already in `t` are written over, keeping what they hold.
  std::vector<GameObject*> order;
  // A stack gives parents before children. For a root with children A and B, where A has a child
  // C, the order is root 0, A 1, C 2, B 3.
  std::vector<std::pair<GameObject*, int>> stack{{&root, -1}};
  while (!stack.empty()) {
    auto [o, parent] = stack.back();
    stack.pop_back();
    int index = static_cast<int>(order.size());
    order.push_back(o);
    if (t.objects.size() < order.size()) t.objects.emplace_back();
    // Taken after the list has grown, since growing may move the specs.
    ObjectSpec& s = t.objects[static_cast<size_t>(index)];
    s.name = o->name();
    s.tag = o->tag();
    s.layer = o->layer();
    s.active = o->activeSelf();
    s.parent = parent;
    s.depth = parent < 0 ? 0 : t.objects[static_cast<size_t>(parent)].depth + 1;
    const Transform& tr = o->transform();
    // The rotation is kept as a quaternion and the Euler bit stays clear, so Build takes its
    // rotation branch.
    s.pose = ObjectSpec::kPosition | ObjectSpec::kRotation | ObjectSpec::kScale;
    s.position = tr.localPosition();
    s.rotation = tr.localRotation();
    s.scale = tr.localScale();
    const auto& kids = tr.children();
    // Pushed in reverse so that they pop in their real order. A child waiting to be destroyed is
    // left out along with everything below it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (!(*it)->gameObject().destroyPending()) stack.emplace_back(&(*it)->gameObject(), index);
  }
  // Drops specs left from an earlier, larger recording.
  t.objects.resize(order.size());
  std::unordered_map<GameObject*, int> indices;
  // Up to 16 objects are searched in a line; above that a map is filled. An empty map tells
  // indexOf which way to go.
  if (order.size() > 16)
    for (size_t i = 0; i < order.size(); ++i) indices.emplace(order[i], static_cast<int>(i));
  FieldRecorder::IndexOf indexOf = [&](GameObject* o) -> int {
    if (indices.empty()) {
      auto it = std::find(order.begin(), order.end(), o);
      // -1 marks an object outside the copied tree.
      return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    auto it = indices.find(o);
    return it == indices.end() ? -1 : it->second;
  };
  for (size_t i = 0; i < order.size(); ++i) {
    auto& specs = t.objects[i].components;
    size_t used = 0;
    for (const auto& c : order[i]->components()) {
      if (c->destroyPending()) continue;
      if (specs.size() <= used) specs.emplace_back();
      ComponentSpec& spec = specs[used++];
      spec.cls = &c->classInfo();
      spec.enabled = c->enabled();
      // Emptied because the spec may still hold the fields of an earlier recording.
      spec.fields.clear();
      FieldRecorder record(spec.fields, indexOf);
      c->Visit(record);
    }
    // Cuts component specs that this recording did not use.
    specs.resize(used);
  }
}

}  // namespace eng
