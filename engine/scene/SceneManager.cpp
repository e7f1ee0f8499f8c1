/*
 * Loads scenes in four steps: a name or build index is resolved to a path, the file is compiled to
 * a template, the template is built into a new scene, and that scene is activated. LoadScene and
 * LoadSceneAsync only queue a Request; OnSceneRequests works through the queue later, a plain load
 * in one call and an async one a step per call. LoadNow and LoadNowFromFile run the steps before
 * they return. The Request carries the path, template, scene and objects from step to step. Old
 * scenes are unloaded only in the last step, so a load that fails earlier leaves the current one
 * running.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Scene.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

namespace fs = std::filesystem;

ENG_REGISTER_MODULE(SceneManager);

SceneManager::SceneManager(Application& app) : app_(app) {
  buildList_ = BuildList::Read((fs::path(app.contentDir()) / "scenes" / "build.json").string());
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
  SceneManager* self = Application::Find<SceneManager>();
  // Every program links the scene room, so its absence is a broken run, not bad data.
  ENG_CHECK(self, "a scene was asked for with no application running");
  if (!self) std::abort();
  return *self;
}

static std::string CurrentName() {
  Scene* s = Application::Current().activeScene();
  return s ? s->name() : std::string("(none)");
}

// An index of 0 or more wins over the name; with index -1 and an empty name the lookup fails and
// is logged. Names from the build list go through the same checks as names from callers. The mode
// and the async operation are left for the caller to fill in.
bool SceneManager::Resolve(std::string_view name, int index, Request& out) const {
  if (index >= 0 || name.empty()) {
    if (index < 0 || index >= static_cast<int>(buildList_.size()) ||
        buildList_[static_cast<size_t>(index)].empty()) {
      Log::Line(LogLevel::Error, "LoadScene: no scene at build index ", index, "; staying in '",
                CurrentName(), "'");
      return false;
    }
    name = buildList_[static_cast<size_t>(index)];
  }
  std::string why;
  if (!Resources::IsContentName(name, why)) {
    Log::Line(LogLevel::Error, "LoadScene: '", LoadContext::Quote(name), "' is not a scene name (it ", why,
              "); staying in '", CurrentName(), "'");
    return false;
  }
  out.name = std::string(name);
  out.path = Resources::ContentPath("scenes", out.name);
  // Looked up again from the name, so a load by name also gets its index, or -1 when the list does
  // not hold it.
  out.buildIndex = BuildIndexOf(out.name);
  std::error_code ec;
  if (std::string odd = RegularFile::Oddity(out.path); !odd.empty()) {
    Log::Line(LogLevel::Error, "LoadScene: ", out.path, " is ", odd, ", not a scene file; staying in '",
              CurrentName(), "'");
    return false;
  }
  // The error_code overload does not throw; a path that cannot be examined counts as no scene.
  if (!fs::is_regular_file(out.path, ec)) {
    Log::Line(LogLevel::Error, "LoadScene: no scene named '", LoadContext::Quote(name), "'; staying in '",
              CurrentName(), "'");
    return false;
  }
  return true;
}

void SceneManager::Enqueue(Request r) { requests_.push_back(std::move(r)); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve(name, -1, r)) return;
  r.mode = mode;
  Get().Enqueue(std::move(r));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve({}, buildIndex, r)) return;
  r.mode = mode;
  Get().Enqueue(std::move(r));
}

// An operation that is already finished, so a caller waiting on isDone after a bad name stops at
// once and never has to test for null.
static std::shared_ptr<AsyncOperation> Failed() {
  auto op = std::make_shared<AsyncOperation>();
  op->failed = true;
  op->isDone = true;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(std::string_view name, int index,
                                                         LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve(name, index, r)) return Failed();
  r.mode = mode;
  r.op = std::make_shared<AsyncOperation>();
  // Copied before the request is moved into the queue, because the move empties r.op. Caller and
  // queue then share one operation.
  auto op = r.op;
  Get().Enqueue(std::move(r));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return StartAsync(name, -1, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return StartAsync({}, buildIndex, mode);
}

Scene* SceneManager::GetActiveScene() { return Application::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Application::Current().scenes())
    if (s->isLoaded() && s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Get().buildList_.size()); }

// When the list holds a name twice, the lower index is returned.
int SceneManager::BuildIndexOf(std::string_view name) {
  if (name.empty()) return -1;
  auto& list = Get().buildList_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  auto& list = Get().buildList_;
  return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(buildIndex)]
                                                                       : std::string();
}

static void Refused(const std::string& name, const std::string& failure) {
  Log::Line(LogLevel::Error, "scene '", LoadContext::Quote(name), "' not loaded (", failure,
            "); staying in '", CurrentName(), "'");
}

bool SceneManager::Compile(Request& r) {
  std::string failure;
  r.tmpl = TemplateLibrary::SceneFile(r.path, failure);
  if (!r.tmpl) Refused(r.name, failure);
  return r.tmpl != nullptr;
}

bool SceneManager::BuildScene(Request& r) {
  r.scene = app_.CreateScene(r.name, r.buildIndex);
  SceneTemplate::Instance made;
  // Read before Build is called. Only a template's first build gets the context and reports
  // problems; later builds pass null, so the same lines are not logged for each load.
  bool first = !r.tmpl->built();
  LoadContext ctx{r.tmpl->file};
  ctx.objectPath = [t = r.tmpl.get()](int i) { return t->PathOf(i); };
  std::string failure;
  if (!r.tmpl->Build(*r.scene, nullptr, made, first ? &ctx : nullptr, failure)) {
    // The half-built scene is removed and the pointer cleared, so the request does not keep a
    // scene that was unloaded.
    app_.UnloadScene(r.scene);
    r.scene = nullptr;
    Refused(r.name, failure);
    return false;
  }
  r.objects = std::move(made.objects);
  ctx.Finish();
  // Adds what compiling found to what building found: 2 and 1 are reported as 3 problems.
  int problems = first ? r.tmpl->problems + ctx.problems : 0;
  if (problems > 0)
    Log::Line(LogLevel::Warning, "scene '", LoadContext::Quote(r.name), "' loaded with ", problems,
              " problem(s), see above");
  return true;
}

// Needs a request that went through Compile and BuildScene, since it uses both the template and
// the scene. In Single mode the old scenes are unloaded before the new objects are activated.
void SceneManager::Finish(Request& r) {
  if (r.mode == LoadSceneMode::Single) {
    // Gathered first and unloaded afterwards, so the scene list is not changed while it is being
    // walked. The new scene and the persistent one are kept.
    std::vector<Scene*> old;
    for (auto& s : app_.scenes())
      if (s.get() != r.scene && s.get() != &app_.persistentScene()) old.push_back(s.get());
    for (Scene* s : old) app_.UnloadScene(s);
  }
  r.tmpl->Activate(r.objects);
  // An additive scene becomes the active one only when there is none.
  if (r.mode == LoadSceneMode::Single || !app_.activeScene()) app_.SetActiveScene(r.scene);
  app_.ActivateScene(r.scene);
  Log::Line(LogLevel::Info, "scene '", r.name, "' loaded", r.buildIndex >= 0 ? " (build index " : "",
            r.buildIndex >= 0 ? std::to_string(r.buildIndex) + ")" : std::string());
}

Scene* SceneManager::Now(Request& r) {
  SceneManager& sm = Get();
  if (!sm.Compile(r) || !sm.BuildScene(r)) return nullptr;
  sm.Finish(r);
  return r.scene;
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve(name, -1, r)) return nullptr;
  r.mode = mode;
  return Now(r);
}

// Takes the path as given, without Resolve and its name checks. The scene is named after the file
// without folder and extension: "x/Level1.json" becomes "Level1".
Scene* SceneManager::LoadNowFromFile(const std::string& path, LoadSceneMode mode) {
  Request r;
  r.path = path;
  r.name = fs::path(path).stem().string();
  r.buildIndex = BuildIndexOf(r.name);
  r.mode = mode;
  return Now(r);
}

void SceneManager::OnSceneRequests() {
  if (requests_.empty()) return;
  // Requests made while these run (an Awake asking for another load) wait for next frame.
  std::vector<Request> now;
  // The swap also leaves requests_ free to grow while the loop runs over now.
  now.swap(requests_);
  std::vector<Request> carry;
  for (Request& r : now) {
    // A plain load has no operation to report through, so it runs to the end here; if it fails it
    // is logged and dropped.
    if (!r.op) {
      if (Compile(r) && BuildScene(r)) Finish(r);
      continue;
    }
    // One stage per call: the first call compiles (progress 0.3), the second builds (0.9), the
    // third activates (1.0) at the earliest. Here break keeps the request for the next call, while
    // continue drops it from the queue.
    switch (r.stage) {
      case 0:
        if (!Compile(r)) {
          r.op->failed = true;
          r.op->isDone = true;
          continue;
        }
        r.op->progress = 0.3f;
        r.stage = 1;
        break;
      case 1:
        if (!BuildScene(r)) {
          r.op->failed = true;
          r.op->isDone = true;
          continue;
        }
        r.op->progress = 0.9f;
        r.stage = 2;
        break;
      default:
        // Until activation is allowed, the built scene waits at 0.9 and is looked at again on each
        // call.
        if (!r.op->allowSceneActivation) break;
        Finish(r);
        r.op->progress = 1.0f;
        // Set after Finish, so whoever sees isDone without failed finds the scene already
        // activated.
        r.op->isDone = true;
        continue;
    }
    carry.push_back(std::move(r));
  }
  // Unfinished requests go ahead of those queued during this call, which keeps the order of
  // asking: A carried over and B new give A, B.
  for (Request& r : requests_) carry.push_back(std::move(r));
  requests_ = std::move(carry);
}

}  // namespace eng
