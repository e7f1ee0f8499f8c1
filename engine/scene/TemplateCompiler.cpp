/*
 * Turns the JSON text of a scene or prefab into a SceneTemplate, a flat list in which parents come
 * before their children. Compile parses the text and hands the "objects" array to a Unit, which
 * walks the entries depth first, copies in the prefabs they name and turns component entries into
 * field values. References stay as ids or paths until the list is complete, then one pass turns
 * them into object indices. A bad entry or value is told through the LoadContext and skipped or
 * defaulted, while malformed text, a prefab loop or an exception yields null and a failure line.
 */
#include "engine/scene/TemplateCompiler.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldRecorder.h"
#include "engine/scene/JsonFieldCompiler_internal.h"
#include "engine/scene/JsonResources.h"
#include "engine/scene/SceneTemplate.h"

namespace eng {

using nlohmann::json;
using Number = JsonResources::Number;
using Spec = SceneTemplate::ObjectSpec;

namespace {

// Objects built by one load, the scene or prefab asked for and every prefab compiled inside
// it together: each nested prefab's template is kept as well as its copies, so a fan-out of
// small files would otherwise hold the cap many times over.
thread_local size_t tHeldThisLoad = 0;
// Nesting depth of Compile on this thread; at 0 the next call starts a new load.
thread_local int tCompiling = 0;

// Held for the length of one Compile. The outermost call goes from 0 to 1 and clears the object
// count; a prefab compiled inside it goes from 1 to 2 and keeps counting on top. Being a
// destructor, the decrement also runs on early returns and exceptions, so the depth stays
// balanced.
struct LoadBudget {
  LoadBudget() {
    if (tCompiling++ == 0) tHeldThisLoad = 0;
  }
  ~LoadBudget() { --tCompiling; }
  // A copy would decrement the depth a second time.
  LoadBudget(const LoadBudget&) = delete;
  LoadBudget& operator=(const LoadBudget&) = delete;
};

// Looks up a child by its parent's index and its name. The name is a view, so the string behind it
// must outlive the key.
struct ChildKey {
  int parent;
  std::string_view name;
  bool operator==(const ChildKey&) const = default;
};
struct ChildKeyHash {
  size_t operator()(const ChildKey& k) const {
    return std::hash<std::string_view>{}(k.name) * 31 + static_cast<size_t>(k.parent);
  }
};

// One file being compiled. Objects are read with an explicit stack (a file may nest
// children as deep as it likes; the reader's own stack does not grow with it), and paths are
// named only when a problem is told.
class Unit {
 public:
  Unit(LoadContext& ctx, SceneTemplate& t, TemplateLibrary::Chain& chain, int self)
      : ctx_(ctx), t_(t), chain_(chain), self_(self) {}

  // False when the file is refused for containing itself (cycleStart says where the loop starts).
  bool Objects(const json& entries) {
    // The entry points into the parsed document, which Compile keeps alive for the whole walk.
    struct Pending {
      const json* entry;
      int parent;
      int depth;
    };
    // The last entry pushed is read first, so entries go in backwards: for [A, B], B is pushed,
    // then A, and A is popped first. A's children then land above B, so A's whole subtree is
    // appended before B. That yields the order SceneTemplate promises, parents before children and
    // siblings in file order.
    std::vector<Pending> stack;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) stack.push_back({&*it, -1, 0});
    while (!stack.empty()) {
      Pending p = stack.back();
      stack.pop_back();
      int index = Object(*p.entry, p.parent, p.depth);
      if (index == kRefused) return false;
      // An entry that was left out takes its children with it, as they would have no parent index.
      if (index < 0) continue;
      auto kids = p.entry->find("children");
      if (kids == p.entry->end()) continue;
      if (!kids->is_array()) {
        ctx_.Problem(index, "", "children",
                     "should be an array, got " + JsonResources::Excerpt(*kids) + "; ignored");
        continue;
      }
      for (auto it = kids->rbegin(); it != kids->rend(); ++it) stack.push_back({&*it, index, p.depth + 1});
    }
    // Must wait until the stack is empty: a reference may name an object further down the file,
    // and the path index keeps views into object names that a later append could move.
    ResolveReferences();
    return true;
  }

  // Position in the chain where the loop begins; meaningful only after Objects returned false.
  int cycleStart = -1;
  std::string failure;  // why the file is refused

 private:
  static constexpr int kRefused = -2;

  // Tells the problem and changes nothing; `then` describes what the caller does next, so the two
  // must agree.
  void Wrong(int index, std::string_view field, std::string_view expected, const json& got,
             std::string_view then) {
    ctx_.Problem(index, "", field,
                 std::string("should be ") + std::string(expected) + ", got " + JsonResources::KindOf(got) +
                     " " + JsonResources::Excerpt(got) + "; " + std::string(then));
  }

  // Writes `out` only when all three numbers were read, so a bad third number cannot leave a
  // half-changed vector. An absent key returns false silently. The loop stops at the first bad
  // number, and its kind decides whether the message mentions the float range.
  bool ReadVector(int index, const json& j, const char* key, Vector3& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    Number worst = it->is_array() && it->size() == 3 ? Number::Ok : Number::WrongType;
    float f[3] = {0, 0, 0};
    for (size_t i = 0; worst == Number::Ok && i < 3; ++i) worst = JsonResources::ReadFloat((*it)[i], f[i]);
    if (worst == Number::Ok) {
      out = {f[0], f[1], f[2]};
      return true;
    }
    ctx_.Problem(index, "", key,
                 "should be [x, y, z]" +
                     std::string(worst == Number::OutOfRange ? " within the float range" : "") + ", got " +
                     JsonResources::Excerpt(*it) + "; keeping the default");
    return false;
  }

  // Appends the object of one entry (with the prefab it names) and returns its index; -1
  // when the entry is left out, kRefused when the whole file must be.
  int Object(const json& j, int parent, int depth) {
    // Where the catch in Compile says a failure happened. The entry has no index yet, so its
    // parent stands for it until one is given.
    ctx_.atObject = parent;
    ctx_.atComponent.clear();
    ctx_.atField.clear();
    if (!j.is_object()) {
      ctx_.Problem(parent, "", parent < 0 ? "objects" : "children",
                   "an object entry must be a JSON object, got " + JsonResources::Excerpt(j) + "; skipped");
      return -1;
    }
    if (depth >= TemplateCompiler::kMaxObjectDepth) {
      ctx_.Problem(parent, "", "children",
                   "objects nested deeper than " + std::to_string(TemplateCompiler::kMaxObjectDepth) +
                       " levels; this branch is left out");
      return -1;
    }
    if (!Room()) return -1;
    // Kept as an index, not a reference, because Inline appends to the same vector and may move
    // its elements.
    int index = static_cast<int>(t_.objects.size());
    t_.objects.emplace_back();
    ++tHeldThisLoad;
    t_.objects[static_cast<size_t>(index)].parent = parent;
    t_.objects[static_cast<size_t>(index)].depth = depth;
    ctx_.atObject = index;

    // Each key is found through here, so that a failure names the field it was reading.
    auto find = [&](const char* key) {
      ctx_.atField = key;
      return j.find(key);
    };
    bool named = false;
    if (auto it = find("name"); it != j.end()) {
      if (it->is_string()) {
        t_.objects[static_cast<size_t>(index)].name = it->get_ref<const std::string&>();
        named = true;
      } else {
        Wrong(index, "name", "a string", *it, "keeping 'GameObject'");
      }
    }
    // Read before the keys below, because Inline overwrites the whole object with the prefab's
    // root. What the entry sets afterwards then wins over the prefab's values. The name was read
    // earlier, so Inline is told whether to keep it.
    if (auto it = find("prefab"); it != j.end()) {
      if (!it->is_string())
        Wrong(index, "prefab", "a prefab name (a string)", *it, "an empty object stands in");
      else if (!Inline(index, it->get_ref<const std::string&>(), named)) return kRefused;
    }
    // Taken only after Inline, whose appends could have left an earlier reference dangling.
    // Nothing below adds objects, so it holds to the end of the method.
    Spec& o = t_.objects[static_cast<size_t>(index)];

    // The first owner keeps an id: if entries at indices 2 and 5 both say 7, references to 7 reach
    // index 2. A placed prefab was compiled by a Unit with its own id table, so its inner ids
    // neither clash with these nor can be reached from here.
    if (auto it = find("id"); it != j.end()) {
      int64_t id = 0;
      if (JsonResources::ReadInt64(*it, id) == Number::Ok) {
        if (!ids_.emplace(id, index).second)
          ctx_.Problem(index, "", "id",
                       "id " + JsonResources::Excerpt(*it) + " is used twice; the first keeps it");
      } else {
        Wrong(index, "id", "a whole number", *it, "no reference can reach this object by id");
      }
    }
    if (auto it = find("tag"); it != j.end()) {
      if (it->is_string()) o.tag = it->get_ref<const std::string&>();
      else Wrong(index, "tag", "a string", *it, "keeping '" + LoadContext::Quote(o.tag) + "'");
    }
    if (auto it = find("layer"); it != j.end()) {
      int layer = 0;
      Number n = JsonResources::ReadInt(*it, layer);
      if (n == Number::Ok) o.layer = layer;
      else
        Wrong(index, "layer", n == Number::OutOfRange ? "a whole number in int range" : "a whole number", *it,
              "keeping the default");
    }
    Vector3 v;
    ctx_.atField = "position";
    if (ReadVector(index, j, "position", v)) {
      o.position = v;
      o.pose |= Spec::kPosition;
    }
    ctx_.atField = "rotation";
    if (ReadVector(index, j, "rotation", v)) {
      o.euler = v;
      // The file gives Euler angles, so a quaternion inherited from a prefab must stop counting. A
      // prefab pose of 10 (rotation 2, scale 8) becomes (10 & ~2) | 4 = 12, Euler and scale.
      o.pose = static_cast<uint8_t>((o.pose & ~Spec::kRotation) | Spec::kEuler);
    }
    ctx_.atField = "scale";
    if (ReadVector(index, j, "scale", v)) {
      o.scale = v;
      o.pose |= Spec::kScale;
    }
    o.active = true;  // a prefab's own flag gives way to its entry's
    if (auto it = find("active"); it != j.end()) {
      if (it->is_boolean()) o.active = it->get<bool>();
      else Wrong(index, "active", "true or false", *it, "keeping true");
    }
    if (auto it = find("components"); it != j.end()) {
      // A placed prefab's entry names only what differs: a component of a type the prefab's
      // root already has changes that component; any other type is added.
      const size_t fromPrefab = j.contains("prefab") ? o.components.size() : 0;
      if (it->is_array()) {
        for (const json& c : *it) Component(index, c, fromPrefab);
        ctx_.atComponent.clear();
      } else {
        ctx_.Problem(index, "", "components",
                     "should be an array, got " + JsonResources::Excerpt(*it) + "; ignored");
      }
    }
    ctx_.atField.clear();
    // The keys that Object and Objects read; a key added there must be listed here too, or it is
    // told as unknown.
    static const char* known[] = {"id",       "name",  "tag",        "layer",    "active", "position",
                                  "rotation", "scale", "components", "children", "prefab"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) ctx_.Problem(index, "", it.key(), "unknown object key; ignored");
    }
    return index;
  }

  // Asked before each append, so neither the list nor the load's count passes the cap. The problem
  // is told once per file, however many entries are then refused.
  bool Room() {
    if (t_.objects.size() < TemplateCompiler::kMaxObjects && tHeldThisLoad < TemplateCompiler::kMaxObjects)
      return true;
    if (!full_)
      ctx_.Problem(-1, "", "",
                   "more than " + std::to_string(TemplateCompiler::kMaxObjects) +
                       " objects (prefabs counted in); the rest are left out");
    full_ = true;
    return false;
  }

  // Copies the compiled prefab in place of entry `index`; false when this file is refused
  // because the prefab leads back to it.
  bool Inline(int index, const std::string& name, bool named) {
    TemplateLibrary::Lookup found = TemplateLibrary::PrefabFrom(name, chain_);
    if (!found.tmpl) {
      // A file is on the loop when its own position is at or past the loop's start. With A at 0, B
      // at 1, C at 2 and a loop starting at 1, C and B are refused, while A lies outside it and
      // merely gets an empty object. A scene has position -1 and is not refused here.
      if (found.cycleStart >= 0 && self_ >= 0 && found.cycleStart <= self_) {
        // This file is on the loop: where the loop closes the line is made here, further
        // out the inner file's line is passed on.
        cycleStart = found.cycleStart;
        failure = found.closesLoop ? ctx_.file + ": object '" + LoadContext::QuoteTail(t_.PathOf(index)) +
                                         "': field 'prefab': " + found.why + "; refused"
                                   : found.why;
        return false;
      }
      std::string why = "no usable prefab named '" + LoadContext::Quote(name) + "'";
      if (!found.why.empty()) why += " (" + found.why + ")";
      ctx_.Problem(index, "", "prefab", why + "; an empty object stands in");
      return true;
    }
    const SceneTemplate& p = *found.tmpl;
    ctx_.atObject = index;
    // Checked before a copy is made: a prefab that does not fit whole is not copied in part.
    const size_t brings = p.objects.size() - 1;
    // The tighter of the two limits decides. Neither count can exceed the cap, since Room guards
    // the appends, so this does not wrap below zero.
    const size_t left = TemplateCompiler::kMaxObjects - std::max(t_.objects.size(), tHeldThisLoad);
    if (brings > left) {
      ctx_.Problem(index, "", "prefab",
                   "prefab '" + LoadContext::Quote(name) + "' brings " + std::to_string(p.objects.size()) +
                       " objects, more than the " + std::to_string(left) + " left of the " +
                       std::to_string(TemplateCompiler::kMaxObjects) +
                       " one load may hold (nested prefabs counted in); an empty object stands in");
      return true;
    }
    int parent = t_.objects[static_cast<size_t>(index)].parent;
    int depth = t_.objects[static_cast<size_t>(index)].depth;
    // From prefab index to index in this file; -1 marks an object that was not copied.
    std::vector<int> map(p.objects.size(), -1);
    map[0] = index;
    {
      // The root's copy replaces everything in the slot, so the entry's place in the hierarchy is
      // put back, and its name too if it gave one.
      Spec& o = t_.objects[static_cast<size_t>(index)];
      std::string entryName = std::move(o.name);
      o = p.objects[0];
      o.parent = parent;
      o.depth = depth;
      if (named) o.name = std::move(entryName);
    }
    bool deep = false;
    for (size_t k = 1; k < p.objects.size(); ++k) {
      const Spec& src = p.objects[k];
      // A second top object in the prefab becomes a sibling of the entry, under the entry's own
      // parent. That parent may itself be -1, which is why the next test also looks at src.parent
      // before skipping.
      int at = src.parent < 0 ? parent : map[static_cast<size_t>(src.parent)];
      if (src.parent >= 0 && at < 0) continue;  // its parent was left out
      // Depths in the prefab count from its root: an entry at depth 3 places the prefab's depth 2
      // at 5.
      int d = depth + src.depth;
      if (d >= TemplateCompiler::kMaxObjectDepth) {
        if (!deep)
          ctx_.Problem(index, "", "prefab",
                       "prefab '" + LoadContext::Quote(name) + "' here goes deeper than " +
                           std::to_string(TemplateCompiler::kMaxObjectDepth) +
                           " levels; its deepest objects are left out");
        deep = true;
        continue;
      }
      if (!Room()) break;
      map[k] = static_cast<int>(t_.objects.size());
      Spec& copy = t_.objects.emplace_back(src);
      ++tHeldThisLoad;
      copy.parent = at;
      copy.depth = d;
    }
    // Runs after the copying, because a field may refer to an object later in the prefab whose new
    // index was not known before.
    for (size_t k = 0; k < p.objects.size(); ++k) {
      if (map[k] < 0) continue;
      for (auto& c : t_.objects[static_cast<size_t>(map[k])].components) Remap(c.fields, map);
    }
    return true;
  }

  // Moves references from prefab indices to this file's. The prefab's own compile already settled
  // its ids and paths, so only Object targets matter. If prefab object 4 now sits at 12, a 4
  // becomes 12; a reference to an object left out becomes Skip.
  static void Remap(std::vector<FieldOp>& ops, const std::vector<int>& map) {
    for (FieldOp& op : ops) {
      if (op.kind == FieldOp::Kind::Ref && op.target == FieldOp::Target::Object) {
        op.number = map[static_cast<size_t>(op.number)];
        if (op.number < 0) op.kind = FieldOp::Kind::Skip;
      }
      Remap(op.items, map);  // as deep as the classes declare, not as the file says
    }
  }

  // Puts an entry's overrides among a placed prefab component's fields. The applier walks the
  // fields in the order the class declares them, so every value keeps its place in that order,
  // and an overridden field's value replaces the prefab's.
  void MergeFields(const ClassInfo* cls, std::vector<FieldOp>& base, std::vector<FieldOp>& extra) {
    // Visiting a prototype with a recorder gives the declared order, and the two lists are then
    // merged by rank. With a, b, c declared, a prefab setting a and c and an entry setting b and c
    // give a, b and the entry's c. A field is replaced whole: an overriding array does not blend
    // with the prefab's elements.
    std::vector<FieldOp> declared;
    const FieldRecorder::IndexOf outside = [](GameObject*) { return -1; };
    FieldRecorder recorder(declared, outside);
    Prototype(cls)->Visit(recorder);
    auto rank = [&](const FieldOp& op) {
      for (size_t i = 0; i < declared.size(); ++i)
        if (declared[i].name == op.name) return i;
      return declared.size();
    };
    std::vector<FieldOp> merged;
    merged.reserve(base.size() + extra.size());
    size_t a = 0, b = 0;
    while (a < base.size() || b < extra.size()) {
      // An exhausted list ranks last, so the other one drains.
      const size_t ra = a < base.size() ? rank(base[a]) : SIZE_MAX;
      const size_t rb = b < extra.size() ? rank(extra[b]) : SIZE_MAX;
      if (ra < rb) {
        merged.push_back(std::move(base[a++]));
      } else {
        if (ra == rb) ++a;
        merged.push_back(std::move(extra[b++]));
      }
    }
    base = std::move(merged);
  }

  // One instance per class for this file, made on first use and only visited for its declared
  // fields. The caller must have checked cls->create. The eng:: is needed because the method
  // Component hides the class name inside Unit.
  eng::Component* Prototype(const ClassInfo* cls) {
    auto& slot = prototypes_[cls];
    if (!slot) slot = cls->create();
    return slot.get();
  }

  // Reads one component entry, either as a new component or as changes to one from the prefab.
  // prefabComponents is how many leading components came from the prefab; only those can be
  // changed, so two entries of one type on a plain object give two components.
  void Component(int index, const json& j, size_t prefabComponents = 0) {
    ctx_.atComponent.clear();
    ctx_.atField.clear();
    auto type = j.is_object() ? j.find("type") : j.end();
    if (!j.is_object() || type == j.end() || !type->is_string()) {
      ctx_.Problem(
          index, "", "components",
          "a component entry needs a \"type\" string, got " + JsonResources::Excerpt(j) + "; skipped");
      return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    ctx_.atComponent = LoadContext::Quote(name);
    const ClassInfo* cls = ClassRegistry::Find(name);
    if (!cls || !cls->create) {
      ctx_.Problem(index, "", "", "unknown component '" + LoadContext::Quote(name) + "'; skipped");
      return;
    }
    auto& components = t_.objects[static_cast<size_t>(index)].components;
    SceneTemplate::ComponentSpec added;
    SceneTemplate::ComponentSpec* spec = &added;
    // The first prefab component of the same class takes the changes. The pointer stays valid
    // because the vector grows only when spec is still `added`.
    for (size_t k = 0; k < prefabComponents && k < components.size(); ++k)
      if (components[k].cls == cls) {
        spec = &components[k];
        break;
      }
    spec->cls = cls;
    // Without this key a changed component keeps the prefab's flag and a new one is enabled.
    if (auto it = j.find("enabled"); it != j.end()) {
      if (it->is_boolean()) spec->enabled = it->get<bool>();
      else
        ctx_.Problem(index, cls->name, "enabled",
                     "should be true or false, got " + JsonResources::Excerpt(*it));
    }
    std::vector<FieldOp> overrides;
    JsonFieldCompiler fields(j, ctx_, index, cls->name, spec == &added ? added.fields : overrides);
    Prototype(cls)->Visit(fields);
    // These two keys were read above rather than by the field visitor, so they must not be told as
    // unknown.
    fields.ReportUnclaimed({"type", "enabled"});
    if (spec == &added) components.push_back(std::move(added));
    else MergeFields(cls, spec->fields, overrides);
  }

  int Child(int parent, std::string_view name) {
    auto it = children_.find({parent, name});
    return it == children_.end() ? -1 : it->second;
  }

  // Finds an object by names from the top, such as "A/B/C", with or without a leading slash; -1
  // when nothing matches. The index is built on first use and its keys view the object names, so
  // no object may be added or renamed afterwards.
  int ResolvePath(std::string_view path) {
    if (!indexed_) {
      for (size_t i = 0; i < t_.objects.size(); ++i) {
        const Spec& o = t_.objects[i];
        if (o.parent < 0) roots_[o.name].push_back(static_cast<int>(i));
        else children_.emplace(ChildKey{o.parent, o.name}, static_cast<int>(i));  // the first keeps the name
      }
      indexed_ = true;
    }
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    auto roots = roots_.find(path.substr(0, slash));
    if (roots == roots_.end()) return -1;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Top objects may share a name, so each is tried in file order: "A/B" still resolves when only
    // the second A has a B. Below the top, only the first child of a name is considered.
    for (int at : roots->second) {
      for (std::string_view left = rest; !left.empty() && at >= 0;) {
        size_t cut = left.find('/');
        at = Child(at, left.substr(0, cut));
        left = cut == std::string_view::npos ? std::string_view{} : left.substr(cut + 1);
      }
      if (at >= 0) return at;
    }
    return -1;
  }

  // Settles the id and path references in a list of fields, going into arrays and records. `names`
  // carries the enclosing field names for messages, so an unnamed element 2 of `points` is told as
  // "points.2"; each push is undone after its recursion.
  void Resolve(std::vector<FieldOp>& ops, int object, std::string_view component,
               std::vector<std::string>& names) {
    for (size_t i = 0; i < ops.size(); ++i) {
      FieldOp& op = ops[i];
      if (op.kind == FieldOp::Kind::Array || op.kind == FieldOp::Kind::Record) {
        names.push_back(op.name.empty() ? std::to_string(i) : op.name);
        Resolve(op.items, object, component, names);
        names.pop_back();
        continue;
      }
      if (op.kind != FieldOp::Kind::Ref) continue;
      int found = -1;
      std::string described;
      if (op.target == FieldOp::Target::Id) {
        auto it = ids_.find(op.number);
        found = it == ids_.end() ? -1 : it->second;
        if (found < 0) described = "id " + std::to_string(op.number);
      } else if (op.target == FieldOp::Target::Path) {
        found = ResolvePath(op.text);
        if (found < 0) described = "path \"" + LoadContext::Quote(op.text) + "\"";
      } else {
        // Already an object index, as in fields copied from a prefab.
        continue;
      }
      op.text.clear();
      if (found >= 0) {
        op.target = FieldOp::Target::Object;
        op.number = found;
        continue;
      }
      // The field is passed over rather than failing the file.
      op.kind = FieldOp::Kind::Skip;
      std::string field;
      for (auto& n : names) field += n + ".";
      field += op.name.empty() ? std::to_string(i) : op.name;
      ctx_.Problem(object, component, field,
                   "refers to " + described + ", which is not in the file; left empty");
    }
  }

  void ResolveReferences() {
    std::vector<std::string> names;
    for (size_t i = 0; i < t_.objects.size(); ++i)
      for (auto& c : t_.objects[i].components) Resolve(c.fields, static_cast<int>(i), c.cls->name, names);
  }

  LoadContext& ctx_;
  SceneTemplate& t_;
  TemplateLibrary::Chain& chain_;
  int self_;  // this file's place in the chain; -1 for a scene
  bool full_ = false;
  // Filled while entries are read and looked up only once the walk is over.
  std::unordered_map<int64_t, int> ids_;
  std::unordered_map<const ClassInfo*, std::unique_ptr<eng::Component>> prototypes_;
  bool indexed_ = false;
  // Several top objects can have one name, hence a list of indices for each.
  std::unordered_map<std::string_view, std::vector<int>> roots_;
  std::unordered_map<ChildKey, int, ChildKeyHash> children_;
};

}  // namespace

// For a load that starts here: it begins with an empty chain and logs the failure line that the
// overload below only hands back.
std::shared_ptr<SceneTemplate> TemplateCompiler::Compile(std::string_view text, const std::string& file,
                                                         Kind kind) {
  TemplateLibrary::Chain chain;
  int cycleStart = -1;
  std::string failure;
  auto t = Compile(text, file, kind, chain, cycleStart, failure);
  if (!t) Log::Line(LogLevel::Error, failure);
  return t;
}

// Returns null with `failure` set when the file is unusable; cycleStart is set only when a loop is
// the cause. Nothing is logged here, so an enclosing file can put the reason in its own message.
std::shared_ptr<SceneTemplate> TemplateCompiler::Compile(std::string_view text, const std::string& file,
                                                         Kind kind, TemplateLibrary::Chain& chain,
                                                         int& cycleStart, std::string& failure) {
  LoadBudget budget;
  auto t = std::make_shared<SceneTemplate>();
  t->file = file;
  // Declared outside the try so the catch can still read where reading stopped. The path callback
  // refers to `t`, which is declared earlier and so outlives it.
  LoadContext ctx{file};
  ctx.objectPath = [&t](int i) { return t->PathOf(i); };
  try {
    json doc;
    std::string error;
    if (!JsonResources::Parse(text, doc, error)) {
      failure = file + ": " + error;
      return nullptr;
    }
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (!doc.is_object() || objects == doc.end() || !objects->is_array() ||
        (kind == Kind::Prefab && objects->empty())) {
      failure = file + (kind == Kind::Prefab ? ": a prefab file needs a non-empty \"objects\" array"
                                             : ": a scene file needs an \"objects\" array");
      return nullptr;
    }
    // A prefab's position is the last link of the chain, so the caller must have added it before
    // compiling; a scene gets -1.
    Unit unit(ctx, *t, chain, kind == Kind::Prefab ? static_cast<int>(chain.size()) - 1 : -1);
    if (!unit.Objects(*objects)) {
      cycleStart = unit.cycleStart;
      failure = unit.failure;
      return nullptr;
    }
    // The array had entries but all were skipped. Inline relies on objects[0], so such a prefab
    // must not get out.
    if (kind == Kind::Prefab && t->objects.empty()) {
      failure = file + ": no object of the prefab could be read";
      return nullptr;
    }
  } catch (const std::exception& e) {
    // The backstop: whatever a library throws fails this file alone, with where it was.
    std::string where = ctx.atObject >= 0 ? "object '" + LoadContext::QuoteTail(t->PathOf(ctx.atObject)) + "'"
                                          : std::string("the file");
    if (!ctx.atComponent.empty()) where += " (" + ctx.atComponent + ")";
    if (!ctx.atField.empty()) where += ": field '" + LoadContext::Quote(ctx.atField) + "'";
    failure = file + ": " + where + ": could not be read (" + LoadContext::Quote(e.what(), 160) + ")";
    return nullptr;
  }
  ctx.Finish();
  t->problems = ctx.problems;
  return t;
}

}  // namespace eng
