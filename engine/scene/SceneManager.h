#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Module.h"
#include "engine/scene/AsyncOperation.h"

namespace eng {

class Application;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Loads scenes by name or build index. A load asked for during a frame takes effect at the
// start of the next one; an asynchronous load completes over frames. A name that is not a
// scene logs an error and the current scene stays. A name ending in ".json" is read as a
// file path (tests and tools load fixture scenes that way).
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

  void OnSceneRequests() override;

 private:
  struct Request {
    std::string name;
    std::string path;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int stage = 0;
    nlohmann::json doc;
    Scene* scene = nullptr;
    std::vector<class GameObject*> roots;
    std::vector<bool> rootActive;
  };
  static SceneManager& Get();
  static std::shared_ptr<AsyncOperation> StartAsync(std::string_view name, int index, LoadSceneMode mode);
  bool Resolve(std::string_view name, int index, Request& out) const;
  bool Parse(Request& r);
  void BuildScene(Request& r);
  void Finish(Request& r);
  void Enqueue(Request r);

  Application& app_;
  std::vector<std::string> buildList_;
  std::vector<Request> requests_;
  static inline SceneManager* current_ = nullptr;
};

}  // namespace eng
