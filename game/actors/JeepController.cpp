#include "game/actors/JeepController.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/KillRouting.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/shared/LevelManegs.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/path/PathMover.h"
#include "kit/squad/SquadHealth.h"
#include "kit/weapons/Explosive.h"
#include "kit/weapons/WeaponSet.h"

using namespace eng;

ENG_DEFINE_COMPONENT(JeepController, Component) {
  c.Method("LoadingDelayFunction", &JeepController::LoadingDelayFunction);
  c.Method("Progressed", &JeepController::Progressed);
}

namespace {

constexpr int kPlayerStopsLevel = 8;
constexpr float kShotDismountDelay = 1;
constexpr float kPieceMass = 250, kPieceDrag = 1, kPieceLife = 2;
constexpr float kPanelPush = 0.01f, kModelPush = 2;
constexpr float kLooseBox = 0.5f;  // metres a side

struct NamedDelay {
  std::string_view name;
  float seconds;
};
constexpr std::array<NamedDelay, 7> kDelays{{{"Car01", 23},
                                             {"Car02", 25},
                                             {"Car03", 14},
                                             {"Car04", 19},
                                             {"Car05", 9},
                                             {"Car06", 15},
                                             {"Car07", 120}}};

// A soldier whose death was reported has been counted already, by its own damage handling.
bool AlreadyCounted(const GameObject& soldier) {
  if (auto* d = soldier.GetComponent<EnemyDamage>()) return d->dead();
  if (auto* s = soldier.GetComponent<SquadHealth>()) return s->dead();
  if (auto* k = soldier.GetComponent<KillRouting>()) return k->dead;
  return false;
}

// Stands in front of whatever hook the weapons had, so both hear every hit.
struct VehicleShots {
  std::function<void(GameObject&)> before;
  void operator()(GameObject& hit) const {
    if (before) before(hit);
    JeepController::ShotHit(hit);
  }
};

void Descendants(GameObject& root, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&root);
  for (Transform* child : root.transform().children()) Descendants(child->gameObject(), out);
}

}  // namespace

void JeepController::Visit(FieldVisitor& v) {
  v.Field("Enemies", Enemies);
  v.Field("Colliders", Colliders);
  v.Field("Jeep", Jeep);
}

float JeepController::DismountDelay(std::string_view vehicleName) {
  for (const NamedDelay& d : kDelays)
    if (d.name == vehicleName) return d.seconds;
  return -1;
}

void JeepController::Start() {
  if (float delay = DismountDelay(gameObject().name()); delay >= 0) Invoke("LoadingDelayFunction", delay);
  // The vehicle's own explosive tells it when it blows up.
  if (auto* explosive = gameObject().GetComponent<Explosive>()) {
    explosive->onExploded = [before = std::move(explosive->onExploded), self = Ref<JeepController>(this)](Explosive& e) {
      if (before) before(e);
      if (JeepController* jeep = self.get()) jeep->Progressed();
    };
  } else {
    Log::Line(LogLevel::Warning, "JeepController on '", gameObject().name(),
              "': no explosive on the vehicle, so nothing can blow it up");
  }
}

void JeepController::HearShotsOf(WeaponSet& weapons) {
  if (weapons.onShotHit.target<VehicleShots>()) return;
  weapons.onShotHit = VehicleShots{std::move(weapons.onShotHit)};
}

void JeepController::ShotHit(GameObject& hit) {
  JeepController* jeep = hit.GetComponentInParent<JeepController>();
  if (!jeep || jeep->exploded_ || jeep->destroyPending()) return;
  if (auto* mover = jeep->gameObject().GetComponent<PathMover>()) mover->Stop();
  jeep->Invoke("LoadingDelayFunction", kShotDismountDelay);
}

void JeepController::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player") || LevelManegs::Levelindex != kPlayerStopsLevel || exploded_) return;
  Halt();
  Invoke("LoadingDelayFunction", kShotDismountDelay);
}

void JeepController::Halt() {
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (auto* sphere = gameObject().GetComponent<SphereCollider>()) sphere->SetEnabled(false);
  if (auto* mover = gameObject().GetComponent<PathMover>()) mover->Stop();
}

void JeepController::LoadingDelayFunction() {
  // Every way of stopping asks for this, some more than once: the soldiers get off once, and
  // one who has fallen since or was sent elsewhere is not put back.
  if (dismounted_ || exploded_) return;
  dismounted_ = true;
  Halt();
  if (GameObject* model = Jeep.get()) model->SetActive(false);
  int off = 0;
  for (const Ref<GameObject>& entry : Enemies) {
    GameObject* soldier = entry.get();
    if (!soldier) continue;
    soldier->transform().SetParent(nullptr, true);
    soldier->SetActive(true);
    ++off;
  }
  Log::Line(LogLevel::Info, gameObject().name(), " stops and ", off, off == 1 ? " soldier gets" : " soldiers get",
            " off");
}

void JeepController::Progressed() {
  if (exploded_) return;
  exploded_ = true;
  CancelInvoke("LoadingDelayFunction");
  Halt();

  // Each soldier is one progress event, on board or got off, unless it was counted when it
  // fell: a soldier the player shot first must not count twice.
  int counted = 0, fallen = 0;
  for (const Ref<GameObject>& entry : Enemies) {
    GameObject* soldier = entry.get();
    if (!soldier || soldier->destroyPending()) {
      ++fallen;  // its body is already gone: it fell, and was counted then
      continue;
    }
    if (AlreadyCounted(*soldier)) {
      ++fallen;
    } else if (ObjectivesHandler* objectives = ObjectivesHandler::instance.get()) {
      objectives->Progressed();
      ++counted;
    } else {
      Log::Line(LogLevel::Error, gameObject().name(), " blew up with ", soldier->name(),
                " on board, but the scene has no objectives handler to count it");
    }
    GameObject::Destroy(soldier);
  }
  Log::Line(LogLevel::Info, gameObject().name(), " is blown up: ", counted,
            counted == 1 ? " soldier counts" : " soldiers count", fallen ? ", " + std::to_string(fallen) + " had fallen before" : std::string());

  for (const Ref<GameObject>& entry : Colliders) {
    GameObject* panel = entry.get();
    if (!panel) continue;
    if (auto* box = panel->GetComponent<BoxCollider>()) box->SetEnabled(true);
    else Log::Line(LogLevel::Warning, gameObject().name(), ": panel '", panel->name(), "' has no box collider; it flies through everything");
    Fling(*panel, kPanelPush);
  }
  if (GameObject* model = Jeep.get()) {
    std::vector<Ref<GameObject>> pieces;
    Descendants(*model, pieces);
    for (const Ref<GameObject>& p : pieces) {
      GameObject* piece = p.get();
      if (!piece) continue;
      if (auto* box = piece->GetComponent<BoxCollider>()) box->SetEnabled(true);
      Fling(*piece, kModelPush);
    }
  }
  GameObject::Destroy(&gameObject());
}

void JeepController::Fling(GameObject& piece, float push) {
  piece.transform().SetParent(nullptr, true);
  // Physics moves a body by its collider; a part without one would hang in the air until it
  // goes, so it gets a small box to fall with.
  if (!piece.GetComponent<Collider>()) piece.AddComponent<BoxCollider>()->SetSize({kLooseBox, kLooseBox, kLooseBox});
  Rigidbody* body = piece.GetComponent<Rigidbody>();
  if (!body) body = piece.AddComponent<Rigidbody>();
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->SetDrag(kPieceDrag);
  body->SetMass(kPieceMass);
  Random& random = Random::Shared();
  const float x = random.Range(-push, push);
  const float y = random.Range(0.0f, push);
  const float z = random.Range(-push, push);
  body->AddImpulse({x, y, z});
  GameObject::Destroy(&piece, kPieceLife);
}
