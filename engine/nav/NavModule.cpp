#include "engine/nav/NavModule.h"

#include <deque>

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshExclude.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMesh_internal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

ENG_REGISTER_MODULE(NavModule);

struct NavCrowd {
  dtCrowd* crowd = dtAllocCrowd();
  ~NavCrowd() { dtFreeCrowd(crowd); }
};

namespace {

// Within this of its goal an agent has arrived even with no stopping distance: the crowd
// slows an agent in proportion to the distance left, so it closes in without ever touching.
constexpr float kArriveSlack = 0.1f;
// Closer by less than this counts as no progress; this long without progress is a stall.
constexpr float kProgress = 0.005f;
constexpr float kStallSeconds = 0.5f;

// A collider that stays where the level put it: solid, and not carried by physics or by a
// walker. Agents and movers carry their own colliders round with them, on their own object
// or on a body part below it; cutting those into the mesh would leave holes where they
// stood when the scene loaded.
bool IsStaticGeometry(const Collider& c) {
  if (!c.enabled() || c.isTrigger()) return false;
  const GameObject& o = c.gameObject();
  if (const Rigidbody* rb = c.attachedRigidbody(); rb && !rb->isKinematic()) return false;
  return !o.GetComponentInParent<NavMeshAgent>() && !o.GetComponentInParent<CharacterMover>() &&
         !o.GetComponentInParent<NavMeshExclude>();
}

// Round shapes go in as the box round them: at the cell size the mesh is cut at, a barrel's
// square footprint blocks the same ground its round one does.
void AppendCollider(const Collider& c, std::vector<Vector3>& out) {
  const ColliderShape s = c.shape();
  const glm::mat4& m = c.transform().localToWorldMatrix();
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      NavMeshSource::AppendBox(c.center(), s.size, m, out);
      break;
    case ColliderShape::Kind::Sphere:
      NavMeshSource::AppendBox(c.center(), Vector3(2 * s.radius), m, out);
      break;
    case ColliderShape::Kind::Capsule: {
      Vector3 size(2 * s.radius);
      if (s.direction >= 0 && s.direction <= 2) size[s.direction] = std::max(s.height, 2 * s.radius);
      NavMeshSource::AppendBox(c.center(), size, m, out);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.vertices || !s.triangles) break;
      std::vector<Vector3> local;
      const auto& v = *s.vertices;
      const auto& t = *s.triangles;
      local.reserve(t.size());
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        bool inRange = true;
        for (size_t k = 0; k < 3; ++k) inRange &= t[i + k] >= 0 && static_cast<size_t>(t[i + k]) < v.size();
        if (!inRange) continue;
        for (size_t k = 0; k < 3; ++k) local.push_back(v[static_cast<size_t>(t[i + k])]);
      }
      NavMeshSource::AppendPlaced(local, m, out);
      break;
    }
  }
}

// What the mesh is cut from: the one place that says so. The sources given for the mesh,
// and every static solid collider of the loaded scenes, which the level already has for
// bullets and walkers: box tops are floor, their sides block.
std::vector<Vector3> GatherWalkableGeometry(const std::vector<NavMeshSource*>& sources,
                                            const std::vector<std::unique_ptr<Scene>>& scenes) {
  std::vector<Vector3> triangles;
  for (const NavMeshSource* s : sources) s->AppendWorldTriangles(triangles);
  for (const auto& scene : scenes) {
    if (!scene->isLoaded()) continue;
    scene->ForEachObject([&](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      for (const Collider* c : o->GetComponents<Collider>())
        if (IsStaticGeometry(*c)) AppendCollider(*c, triangles);
    });
  }
  return triangles;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = a.radius * 12;
  p.pathOptimizationRange = a.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

}  // namespace

NavModule::NavModule(Application& app) : app_(app) {}

NavModule::~NavModule() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->listIndex_ = UINT32_MAX;
  }
}

const NavMesh* NavModule::mesh() {
  BuildIfDirty();
  return mesh_.get();
}

namespace {

bool SameSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
  return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.agentHeight == b.agentHeight &&
         a.agentRadius == b.agentRadius && a.agentMaxClimb == b.agentMaxClimb && a.agentMaxSlope == b.agentMaxSlope &&
         a.regionMinSize == b.regionMinSize && a.regionMergeSize == b.regionMergeSize &&
         a.edgeMaxLength == b.edgeMaxLength && a.edgeMaxError == b.edgeMaxError &&
         a.detailSampleDistance == b.detailSampleDistance && a.detailSampleMaxError == b.detailSampleMaxError &&
         a.snapExtents == b.snapExtents && a.tileCells == b.tileCells && a.areaMin == b.areaMin &&
         a.areaMax == b.areaMax;
}

// Every restart, next level and reload of a map gives the very same geometry again: meshes
// already cut are kept for the process, keyed by the exact triangles and settings they were
// cut from (the number of threads that cut them aside: it does not change the mesh).
struct CachedMesh {
  std::vector<Vector3> triangles;
  NavMeshSettings settings;
  std::shared_ptr<NavMesh> mesh;
};
std::deque<CachedMesh>& Cache() {
  static std::deque<CachedMesh> cache;
  return cache;
}

std::shared_ptr<NavMesh> CachedBuild(const std::vector<Vector3>& triangles, const NavMeshSettings& settings) {
  std::deque<CachedMesh>& cache = Cache();
  constexpr size_t kKept = 8;
  for (const CachedMesh& e : cache)
    if (e.triangles == triangles && SameSettings(e.settings, settings)) return e.mesh;
  std::shared_ptr<NavMesh> mesh = NavMesh::Build(triangles, settings);
  if (!mesh) return nullptr;
  if (cache.size() == kKept) cache.pop_front();
  cache.push_back({triangles, settings, mesh});
  return mesh;
}

}  // namespace

void NavModule::ForgetCutMeshes() { Cache().clear(); }

void NavModule::Rebuild() {
  sourcesDirty_ = false;
  builtScenes_ = LoadedScenes();
  const std::vector<Vector3> triangles = GatherWalkableGeometry(sources_, app_.scenes());
  if (triangles.empty()) {
    Install(nullptr);
    return;
  }
  NavMeshSettings settings = settings_;
  if (!areas_.empty()) {
    const NavMeshArea& area = *areas_.back();
    settings.areaMin = area.WorldMin();
    settings.areaMax = area.WorldMax();
    if (area.cellSize > 0) settings.cellSize = area.cellSize;
  }
  Install(CachedBuild(triangles, settings));
}

void NavModule::SetMesh(std::unique_ptr<NavMesh> mesh) {
  sourcesDirty_ = false;
  builtScenes_ = LoadedScenes();
  Install(std::move(mesh));
}

std::vector<const Scene*> NavModule::LoadedScenes() const {
  std::vector<const Scene*> out;
  for (const auto& scene : app_.scenes())
    if (scene->isLoaded()) out.push_back(scene.get());
  return out;
}

void NavModule::BuildIfDirty() {
  // Colliders are read when the set of loaded scenes changes; the sources tell us themselves.
  if (sourcesDirty_) {
    Rebuild();
    return;
  }
  const auto& scenes = app_.scenes();
  size_t loaded = 0;
  bool same = true;
  for (const auto& scene : scenes) {
    if (!scene->isLoaded()) continue;
    same = same && loaded < builtScenes_.size() && builtScenes_[loaded] == scene.get();
    ++loaded;
  }
  if (!same || loaded != builtScenes_.size()) Rebuild();
}

void NavModule::Install(std::shared_ptr<NavMesh> mesh) {
  for (NavMeshAgent* a : agents_) Unplace(*a);
  crowd_.reset();
  mesh_ = std::move(mesh);
  fallbackLogged_ = false;
  if (mesh_) {
    auto crowd = std::make_unique<NavCrowd>();
    float widest = 0;
    for (const NavMeshAgent* a : agents_) widest = std::max(widest, a->radius);
    const float maxRadius = std::max({mesh_->settings().agentRadius, widest, 0.5f}) * 2;
    if (!crowd->crowd || !crowd->crowd->init(std::max(1, maxAgents), maxRadius, mesh_->parts().mesh)) {
      Log::Warning("nav: could not make the crowd; agents walk in straight lines");
      mesh_.reset();
    } else {
      // Sampling velocities is a large part of a crowd step's cost: five directions on two
      // rings, refined twice, keep two dozen enemies apart at well under the default's cost.
      dtObstacleAvoidanceParams avoid = *crowd->crowd->getObstacleAvoidanceParams(0);
      avoid.adaptiveDivs = 5;
      avoid.adaptiveRings = 2;
      avoid.adaptiveDepth = 2;
      crowd->crowd->setObstacleAvoidanceParams(0, &avoid);
      crowd_ = std::move(crowd);
    }
  }
  for (NavMeshAgent* a : agents_) {
    a->targetDirty_ = a->hasDestination_ && !a->arrived_;
    a->warned_ = false;
  }
}

void NavModule::AddSource(NavMeshSource* s) {
  sources_.push_back(s);
  sourcesDirty_ = true;
}

void NavModule::RemoveSource(NavMeshSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it == sources_.end()) return;
  sources_.erase(it);
  sourcesDirty_ = true;
}

void NavModule::AddArea(NavMeshArea* a) {
  areas_.push_back(a);
  sourcesDirty_ = true;
}

void NavModule::RemoveArea(NavMeshArea* a) {
  auto it = std::find(areas_.begin(), areas_.end(), a);
  if (it == areas_.end()) return;
  areas_.erase(it);
  sourcesDirty_ = true;
}

void NavModule::AddAgent(NavMeshAgent* a) {
  if (a->listIndex_ != UINT32_MAX) return;
  a->listIndex_ = static_cast<uint32_t>(agents_.size());
  agents_.push_back(a);
  a->writtenChange_ = UINT64_MAX;
  a->targetDirty_ = a->hasDestination_ && !a->arrived_;
}

void NavModule::RemoveAgent(NavMeshAgent* a) {
  if (a->listIndex_ == UINT32_MAX) return;
  Unplace(*a);
  const uint32_t i = a->listIndex_;
  agents_[i] = agents_.back();
  agents_[i]->listIndex_ = i;
  agents_.pop_back();
  a->listIndex_ = UINT32_MAX;
}

void NavModule::Place(NavMeshAgent& a) {
  if (!crowd_ || a.crowdIndex_ >= 0) return;
  const Vector3 at = a.transform().position();
  const dtCrowdAgentParams p = ParamsOf(a);
  const int idx = crowd_->crowd->addAgent(Raw(at), &p);
  a.writtenChange_ = a.transform().changeCount();
  a.paramsDirty_ = false;
  if (idx < 0) {
    if (!a.warned_) Log::Line(LogLevel::Warning, "nav: ", a.gameObject().name(), ": the crowd is full (", maxAgents,
                              " agents); it stands still");
    a.warned_ = true;
    return;
  }
  a.crowdIndex_ = idx;
  if (crowd_->crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID && !a.warned_) {
    Log::Line(LogLevel::Warning, "nav: ", a.gameObject().name(), " stands off the navigation mesh at (", at.x, ", ",
              at.y, ", ", at.z, "); it has no path until moved onto it");
    a.warned_ = true;
  }
}

void NavModule::Unplace(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

bool NavModule::Request(NavMeshAgent& a) {
  BuildIfDirty();
  a.targetDirty_ = false;
  if (!crowd_) {
    a.hasPath_ = true;
    a.partial_ = false;
    return true;
  }
  dtPolyRef ref = 0;
  Vector3 goal;
  if (!SnapToPoly(mesh_->parts(), a.destination_, mesh_->settings().snapExtents, ref, goal)) {
    a.hasPath_ = false;
    a.hasDestination_ = false;
    if (a.crowdIndex_ >= 0) crowd_->crowd->resetMoveTarget(a.crowdIndex_);
    return false;
  }
  a.destination_ = goal;
  if (a.crowdIndex_ < 0) Place(a);
  if (a.crowdIndex_ < 0) return true;
  if (a.stopped_) {
    a.targetDirty_ = true;  // asked for again on Resume
    return true;
  }
  crowd_->crowd->requestMoveTarget(a.crowdIndex_, ref, Raw(goal));
  return true;
}

void NavModule::Warp(NavMeshAgent& a, const Vector3& position) {
  Unplace(a);
  a.transform().SetPosition(position);
  a.velocity_ = {0, 0, 0};
  a.hasDestination_ = false;
  a.hasPath_ = false;
  a.targetDirty_ = false;
  if (crowd_ && a.listIndex_ != UINT32_MAX) Place(a);
}

void NavModule::Halt(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->crowd->resetMoveTarget(a.crowdIndex_);
  a.targetDirty_ = a.hasDestination_ && !a.arrived_;
}

float NavModule::RemainingDistance(const NavMeshAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return a.remaining_;
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.crowdIndex_);
  if (!ag->active || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return a.remaining_;
  // The crowd already keeps the next few corners of the way; past them the rest is counted
  // as the crow flies. Exact over the last corners, where stopping and arriving are decided.
  Vector3 at = FromRaw(ag->npos);
  float sum = 0;
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vector3 c = FromRaw(ag->cornerVerts + 3 * i);
    sum += glm::length(c - at);
    at = c;
  }
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    sum += glm::length(FromRaw(ag->corridor.getTarget()) - at);
  return sum;
}

void NavModule::OnFixedStep() {
  BuildIfDirty();
  const float dt = app_.clock().fixedDeltaTime();
  if (agents_.empty() || !(dt > 0)) return;
  if (!crowd_) {
    // Once for each scene that runs without a mesh.
    if (app_.activeScene() != fallbackScene_) fallbackLogged_ = false;
    if (!fallbackLogged_) {
      fallbackScene_ = app_.activeScene();
      Scene* scene = app_.activeScene();
      Log::Line(LogLevel::Info, "nav: scene '", scene ? scene->name() : std::string("?"),
                "' has no navigation mesh; agents walk in straight lines");
      fallbackLogged_ = true;
    }
    for (size_t i = 0; i < agents_.size(); ++i) StepStraight(*agents_[i], dt);
    return;
  }
  StepCrowd(dt);
}

void NavModule::StepCrowd(float dt) {
  // Between the crowd's updates each agent walks on along the velocity it last had; the
  // next update puts it where the crowd says.
  const int every = std::clamp(crowdInterval, 1, 4);
  if (++sinceCrowdUpdate_ < every) {
    for (NavMeshAgent* a : agents_) {
      if (a->crowdIndex_ < 0 || a->transform().changeCount() != a->writtenChange_) continue;
      const dtCrowdAgent* ag = crowd_->crowd->getAgent(a->crowdIndex_);
      if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || a->arrived_ || a->stopped_) continue;
      a->transform().SetPosition(a->transform().position() + a->velocity_ * dt);
      a->writtenChange_ = a->transform().changeCount();
    }
    return;
  }
  dt *= static_cast<float>(sinceCrowdUpdate_);
  sinceCrowdUpdate_ = 0;
  dtCrowd& crowd = *crowd_->crowd;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) Place(*a);
    if (a->crowdIndex_ < 0) continue;
    // Someone else moved the object (a spawn, a respawn): the agent starts again from there.
    if (a->transform().changeCount() != a->writtenChange_) {
      Unplace(*a);
      Place(*a);
      a->targetDirty_ = a->hasDestination_ && !a->arrived_;
      a->closest_ = std::numeric_limits<float>::infinity();
      if (a->crowdIndex_ < 0) continue;
    }
    if (a->paramsDirty_) {
      const dtCrowdAgentParams p = ParamsOf(*a);
      crowd.updateAgentParameters(a->crowdIndex_, &p);
      a->paramsDirty_ = false;
    }
    if (a->targetDirty_ && !a->stopped_) Request(*a);
    // The crowd brakes only at the end of the path; an agent that stops short brakes here,
    // no faster than it can still stop at its stopping distance.
    float most = a->speed;
    if (a->stoppingDistance > 0 && a->hasPath_ && std::isfinite(a->remaining_))
      most = std::min(most, std::sqrt(2 * a->acceleration * std::max(0.0f, a->remaining_ - a->stoppingDistance)));
    crowd.getEditableAgent(a->crowdIndex_)->params.maxSpeed = most;
  }

  crowd.update(dt, nullptr);

  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = crowd.getAgent(a->crowdIndex_);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    a->velocity_ = FromRaw(ag->vel);
    Face(*a, a->velocity_, dt);
    a->transform().SetPosition(FromRaw(ag->npos));
    a->writtenChange_ = a->transform().changeCount();
    if (!a->hasDestination_ || a->arrived_ || a->stopped_) continue;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      a->hasPath_ = false;
      a->hasDestination_ = false;
      continue;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;  // the path is still being found
    a->hasPath_ = true;
    a->partial_ = ag->partial;
    a->remaining_ = RemainingDistance(*a);
    if (a->remaining_ < a->closest_ - kProgress) {
      a->closest_ = a->remaining_;
      a->stalled_ = 0;
    } else {
      a->stalled_ += dt;
    }
    // Avoidance keeps an agent's centre a radius from the mesh's edge, so a goal snapped onto
    // the edge, or one another agent stands on, cannot be reached; within a radius of it and
    // no longer closing in, the agent is there.
    const bool stuckAtGoal = a->remaining_ <= a->radius && a->stalled_ >= kStallSeconds;
    if (a->remaining_ <= std::max(a->stoppingDistance, kArriveSlack) || stuckAtGoal) {
      a->arrived_ = true;
      a->hasPath_ = false;
      crowd.resetMoveTarget(a->crowdIndex_);
    }
  }
}

void NavModule::StepStraight(NavMeshAgent& a, float dt) {
  const Vector3 at = a.transform().position();
  Vector3 desired{0, 0, 0};
  float left = 0;
  Vector3 dir{0, 0, 0};
  const bool walking = a.hasDestination_ && !a.arrived_ && !a.stopped_;
  if (walking) {
    const Vector3 to = a.destination_ - at;
    const float d = glm::length(to);
    left = d - a.stoppingDistance;
    a.remaining_ = d;
    a.hasPath_ = true;
    if (left <= kArriveSlack * 0.1f) {
      a.arrived_ = true;
      a.hasPath_ = false;
      a.velocity_ = {0, 0, 0};
      a.remaining_ = std::max(d, a.stoppingDistance);
      return;
    } else {
      dir = to / d;
      // No faster than lets it brake to a stop at the stopping distance.
      const float brake = std::sqrt(2 * a.acceleration * left);
      desired = dir * std::min(a.speed, brake);
    }
  }
  Vector3 dv = desired - a.velocity_;
  const float most = a.acceleration * dt;
  if (glm::length(dv) > most) dv = glm::normalize(dv) * most;
  a.velocity_ += dv;
  Vector3 step = a.velocity_ * dt;
  if (walking && !a.arrived_ && glm::dot(step, dir) >= left) {
    step = dir * left;
    a.velocity_ = {0, 0, 0};
    a.arrived_ = true;
    a.hasPath_ = false;
    a.remaining_ = a.stoppingDistance;
  }
  if (glm::length(step) <= 0) return;
  Face(a, a.velocity_, dt);
  a.transform().SetPosition(at + step);
  a.writtenChange_ = a.transform().changeCount();
}

void NavModule::Face(NavMeshAgent& a, const Vector3& velocity, float dt) {
  const Vector3 flat{velocity.x, 0, velocity.z};
  if (a.angularSpeed <= 0 || glm::length(flat) < 0.05f) return;
  const Quaternion now = a.transform().rotation();
  const Quaternion want = math::LookRotation(glm::normalize(flat));
  const float angle = math::Angle(now, want);
  if (angle < 0.01f) return;
  a.transform().SetRotation(math::Slerp(now, want, std::min(1.0f, a.angularSpeed * dt / angle)));
}

}  // namespace eng
