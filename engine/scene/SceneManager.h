#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/scene/AsyncOperation.h"

namespace eng {

class Application;
class GameObject;
class Scene;
class SceneTemplate;

enum class LoadSceneMode { Single, Additive };

// Loads scenes by name (content/scenes/<name>.json) or build index. A load asked for during a
// frame takes effect at the start of the next one; an asynchronous load completes over
// frames. A name that is not a scene, or a file that cannot be read, logs an error and the
// current scene stays. Each scene file is compiled once per run: loading it again builds
// from memory.
class SceneManager final : public Module {
 public:
  explicit SceneManager(Application& app);
  ~SceneManager() override;

  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCountInBuildSettings();
  // The build list: content/scenes/build.json, {"scenes": ["first", "second", ...]}.
  static int BuildIndexOf(std::string_view name);
  static std::string NameOfBuildIndex(int buildIndex);
  // Loads at once, outside the frame (start-up and tests); returns the scene or null.
  static Scene* LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same for a scene file anywhere (tools and benchmarks); the scene is named after it.
  static Scene* LoadNowFromFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);

  void OnSceneRequests() override;

 private:
  struct Request {
    std::string name;
    std::string path;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int stage = 0;
    std::shared_ptr<const SceneTemplate> tmpl;
    Scene* scene = nullptr;
    std::vector<GameObject*> objects;  // what the build made, by template index
  };
  static SceneManager& Get();
  static std::shared_ptr<AsyncOperation> StartAsync(std::string_view name, int index, LoadSceneMode mode);
  static Scene* Now(Request& r);
  bool Resolve(std::string_view name, int index, Request& out) const;
  bool Compile(Request& r);
  bool BuildScene(Request& r);
  void Finish(Request& r);
  void Enqueue(Request r);

  Application& app_;
  std::vector<std::string> buildList_;
  std::vector<Request> requests_;
};

}  // namespace eng
