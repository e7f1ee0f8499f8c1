// Feeds bytes to the scene reader, the prefab reader and the build-list reader, and builds
// whatever they accept (also resets it as a pool would and copies it as Clone does) in a
// scene that never goes live, so no game script wakes. A few prefabs, one of them
// containing itself, are written once to a content folder the inputs can name.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateCompiler.h"

namespace {

namespace fs = std::filesystem;

eng::Application& App() {
  static eng::Application* app = [] {
    eng::Log::SetConsole(false);
    fs::path dir = fs::temp_directory_path() / ("sh-fuzz-scene-" + std::to_string(getpid()));
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "prefabs" / "Crate.json")
        << R"({"objects": [{"id": 1, "name": "Crate", "components": [{"type": "Typing", "textComp": 3}],
               "children": [{"id": 2, "name": "Lid", "position": [0, 1, 0]},
                            {"id": 3, "name": "Label", "components": [{"type": "Text", "text": "crate"}]}]}]})";
    std::ofstream(dir / "prefabs" / "Loop.json")
        << R"({"objects": [{"name": "Loop", "children": [{"prefab": "Loop"}]}]})";
    std::ofstream(dir / "prefabs" / "Nest.json")
        << R"({"objects": [{"name": "Nest", "prefab": "Crate"}, {"prefab": "Crate"}]})";
    eng::ApplicationOptions o;
    o.contentDir = dir.string();
    o.dataDir = (dir / "data").string();
    o.logToFile = false;
    return new eng::Application(o);
  }();
  return *app;
}

void Exercise(const eng::SceneTemplate& t) {
  eng::Application& app = App();
  eng::Scene* scene = app.CreateScene("fuzz", -1);
  eng::SceneTemplate::Instance made;
  eng::LoadContext report{t.file};
  report.objectPath = [&t](int i) { return t.PathOf(i); };
  std::string failure;
  if (t.Build(*scene, nullptr, made, &report, failure) && !made.objects.empty()) {
    t.Activate(made.objects);
    t.Reset(made);
    auto copy = eng::SceneTemplate::Record(*made.objects.front());
    eng::SceneTemplate::Instance copied;
    if (copy->Build(*scene, nullptr, copied, nullptr, failure)) copy->Activate(copied.objects);
  }
  app.UnloadScene(scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  App();
  eng::Resources::ClearCache();  // names the input makes up are not kept from one run to the next
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto t = eng::TemplateCompiler::Compile(text, "fuzz/scene.json", eng::TemplateCompiler::Kind::Scene))
    Exercise(*t);
  if (auto t = eng::TemplateCompiler::Compile(text, "fuzz/prefab.json", eng::TemplateCompiler::Kind::Prefab))
    Exercise(*t);
  eng::BuildList::FromText(text, "fuzz/build.json");
  return 0;
}
