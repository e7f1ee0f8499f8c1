#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

ENG_REGISTER_MODULE(SceneManager);

SceneManager::SceneManager(Application& app) : app_(app) {
  current_ = this;
  std::string path = (fs::path(app.contentDir()) / "scenes" / "build.json").string();
  json doc;
  if (!fs::exists(path)) return;
  if (!Resources::ReadJsonFile(path, doc)) return;
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Line(LogLevel::Error, path, ": needs a \"scenes\" array of names; the build list is empty");
    return;
  }
  for (const json& n : doc["scenes"]) {
    if (n.is_string()) buildList_.push_back(n.get<std::string>());
    else Log::Line(LogLevel::Error, path, ": build list entry ", n.dump(), " is not a name; skipped");
  }
}

SceneManager::~SceneManager() {
  if (current_ == this) current_ = nullptr;
}

SceneManager& SceneManager::Get() {
  if (!current_) {
    Log::Error("no scene manager is running");
    std::abort();
  }
  return *current_;
}

bool SceneManager::Resolve(std::string_view name, int index, Request& out) const {
  if (index >= 0 || name.empty()) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return false;
    name = buildList_[static_cast<size_t>(index)];
  }
  if (name.size() > 5 && name.substr(name.size() - 5) == ".json") {
    out.path = std::string(name);
    out.name = fs::path(out.path).stem().string();
  } else {
    out.name = std::string(name);
    out.path = (fs::path(app_.contentDir()) / "scenes" / (out.name + ".json")).string();
  }
  out.buildIndex = -1;
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == out.name) out.buildIndex = static_cast<int>(i);
  return fs::exists(out.path);
}

static std::string CurrentName() {
  Scene* s = Application::Current().activeScene();
  return s ? s->name() : std::string("(none)");
}

static void RefuseLoad(std::string_view name, int index) {
  if (index >= 0)
    Log::Line(LogLevel::Error, "LoadScene: no scene at build index ", index, "; staying in '", CurrentName(), "'");
  else
    Log::Line(LogLevel::Error, "LoadScene: no scene named '", name, "'; staying in '", CurrentName(), "'");
}

void SceneManager::Enqueue(Request r) { requests_.push_back(std::move(r)); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve(name, -1, r)) return RefuseLoad(name, -1);
  r.mode = mode;
  Get().Enqueue(std::move(r));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve({}, buildIndex, r)) return RefuseLoad({}, buildIndex);
  r.mode = mode;
  Get().Enqueue(std::move(r));
}

static std::shared_ptr<AsyncOperation> Failed() {
  auto op = std::make_shared<AsyncOperation>();
  op->failed = true;
  op->isDone = true;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(std::string_view name, int index, LoadSceneMode mode) {
  Request r;
  if (!Get().Resolve(name, index, r)) {
    RefuseLoad(name, index);
    return Failed();
  }
  r.mode = mode;
  r.op = std::make_shared<AsyncOperation>();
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

int SceneManager::BuildIndexOf(std::string_view name) {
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

bool SceneManager::Parse(Request& r) {
  if (!Resources::ReadJsonFile(r.path, r.doc)) {
    Log::Line(LogLevel::Error, "scene '", r.name, "' not loaded; staying in '", CurrentName(), "'");
    return false;
  }
  if (!r.doc.is_object() || !r.doc.contains("objects")) {
    Log::Line(LogLevel::Error, r.path, ": a scene file needs an \"objects\" array; staying in '",
              CurrentName(), "'");
    return false;
  }
  return true;
}

void SceneManager::BuildScene(Request& r) {
  r.scene = app_.CreateScene(r.name, r.buildIndex);
  LoadContext ctx{r.path};
  auto built = SceneBuilder::Build(r.doc["objects"], *r.scene, nullptr, ctx);
  r.roots = std::move(built.roots);
  r.rootActive = std::move(built.rootActive);
  r.doc = json();
  if (ctx.problems > 0)
    Log::Line(LogLevel::Warning, "scene '", r.name, "' loaded with ", ctx.problems, " problem(s), see above");
}

void SceneManager::Finish(Request& r) {
  if (r.mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& s : app_.scenes())
      if (s.get() != r.scene && s.get() != &app_.persistentScene()) old.push_back(s.get());
    for (Scene* s : old) app_.UnloadScene(s);
  }
  for (size_t i = 0; i < r.roots.size(); ++i) r.roots[i]->SetActive(r.rootActive[i]);
  if (r.mode == LoadSceneMode::Single || !app_.activeScene()) app_.SetActiveScene(r.scene);
  app_.ActivateScene(r.scene);
  Log::Line(LogLevel::Info, "scene '", r.name, "' loaded", r.buildIndex >= 0 ? " (build index " : "",
            r.buildIndex >= 0 ? std::to_string(r.buildIndex) + ")" : std::string());
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
  SceneManager& sm = Get();
  Request r;
  if (!sm.Resolve(name, -1, r)) {
    RefuseLoad(name, -1);
    return nullptr;
  }
  r.mode = mode;
  if (!sm.Parse(r)) return nullptr;
  sm.BuildScene(r);
  sm.Finish(r);
  return r.scene;
}

void SceneManager::OnSceneRequests() {
  if (requests_.empty()) return;
  // Requests made while these run (an Awake asking for another load) wait for next frame.
  std::vector<Request> now;
  now.swap(requests_);
  std::vector<Request> carry;
  for (Request& r : now) {
    if (!r.op) {
      if (Parse(r)) {
        BuildScene(r);
        Finish(r);
      }
      continue;
    }
    switch (r.stage) {
      case 0:
        if (!Parse(r)) {
          r.op->failed = true;
          r.op->isDone = true;
          continue;
        }
        r.op->progress = 0.3f;
        r.stage = 1;
        break;
      case 1:
        BuildScene(r);
        r.op->progress = 0.9f;
        r.stage = 2;
        break;
      default:
        if (!r.op->allowSceneActivation) break;
        Finish(r);
        r.op->progress = 1.0f;
        r.op->isDone = true;
        continue;
    }
    carry.push_back(std::move(r));
  }
  for (Request& r : requests_) carry.push_back(std::move(r));
  requests_ = std::move(carry);
}

}  // namespace eng
