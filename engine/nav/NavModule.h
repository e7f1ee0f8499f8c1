#pragma once
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class Application;
class NavMeshAgent;
class NavMeshArea;
class NavMeshSource;
class Scene;
struct NavCrowd;

// Holds the navigation mesh of the running scenes and moves every agent over it in the
// fixed step. The mesh is cut from the active sources and the loaded scenes' static solid
// colliders, and built again, before the next step, whenever the set of active sources or
// of loaded scenes changed, or when asked. Colliders added, moved or removed in a scene
// already loaded change nothing until then.
class NavModule : public Module {
 public:
  explicit NavModule(Application& app);
  ~NavModule() override;

  // Null when the scenes give no mesh: agents then walk in straight lines.
  const NavMesh* mesh();
  // Builds the mesh from every active source and static collider now.
  void Rebuild();
  // Puts a mesh built elsewhere (NavMesh::Build) in place of the sources' one, until the
  // sources or the loaded scenes change.
  void SetMesh(std::unique_ptr<NavMesh> mesh);
  NavMeshSettings& settings() { return settings_; }
  // Meshes already cut are kept for the process and used again for the same geometry; this
  // drops them, so the next build cuts afresh. Running scenes keep the mesh they have.
  static void ForgetCutMeshes();
  int maxAgents = 128;
  // Fixed steps to each update of the crowd (1 to 4); in between, agents walk on along their
  // last velocity. 2 halves the cost of a crowd of enemies for a little less exact avoidance.
  int crowdInterval = 1;

  void OnFixedStep() override;

  void AddSource(NavMeshSource* s);
  void RemoveSource(NavMeshSource* s);
  // The last active area, if any, bounds the cut and may set its cell size.
  void AddArea(NavMeshArea* a);
  void RemoveArea(NavMeshArea* a);
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  // Snaps the destination and hands it to the crowd; false when off the mesh.
  bool Request(NavMeshAgent& a);
  float RemainingDistance(const NavMeshAgent& a) const;
  void Warp(NavMeshAgent& a, const Vector3& position);
  // Takes the crowd's target away (the agent brakes) and keeps the destination for later.
  void Halt(NavMeshAgent& a);

 private:
  void BuildIfDirty();
  std::vector<const Scene*> LoadedScenes() const;
  void Install(std::shared_ptr<NavMesh> mesh);
  void Place(NavMeshAgent& a);
  void Unplace(NavMeshAgent& a);
  void StepCrowd(float dt);
  void StepStraight(NavMeshAgent& a, float dt);
  void Face(NavMeshAgent& a, const Vector3& velocity, float dt);

  Application& app_;
  NavMeshSettings settings_;
  std::shared_ptr<NavMesh> mesh_;  // shared with the cache of meshes already cut
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshSource*> sources_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshArea*> areas_;
  bool sourcesDirty_ = false;
  std::vector<const Scene*> builtScenes_;  // loaded when the mesh was last built
  int sinceCrowdUpdate_ = 0;
  bool fallbackLogged_ = false;
  const Scene* fallbackScene_ = nullptr;
};

}  // namespace eng
