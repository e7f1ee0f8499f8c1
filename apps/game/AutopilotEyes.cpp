/*
 * Reads the scene into an Observation at two paces. Resolve does the costly searches by tag and
 * name at intervals and remembers what it found; Look then rechecks those objects each frame and
 * reads positions, HUD, weapon and tutorial through them. Sight rays are spread over frames, with
 * the last result kept per enemy. Route comes after Look, since it uses the eye position, and
 * keeps its planned way between calls. The button getters rely on the same remembered objects and
 * give nothing when the control is not up.
 */
#include "apps/game/AutopilotEyes.h"

#include <charconv>
#include <cmath>

#include "apps/game/LookTurn.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/mission/GameManager.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/minimap/MinimapMarker.h"
#include "kit/weapons/Explosive.h"
#include "kit/weapons/ThrownGrenade.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"

using eng::GameObject;
using eng::Ref;
using Observation = AutopilotBrain::Observation;

namespace {

// Objects are remembered between searches, so one may have gone, been switched off or be about to
// be destroyed by the time it is used.
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

// The whole number a label shows, or -1.
int Number(const Ref<GameObject>& o) {
  auto* t = Up(o) ? o->GetComponent<eng::Text>() : nullptr;
  if (!t) return -1;
  const std::string& s = t->text();
  int v = -1;
  // Reads leading digits and ignores the rest: "12/30" gives 12. Text that starts otherwise, an
  // empty label, a negative number or one too large for an int gives -1.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && v >= 0 ? v : -1;
}

GameObject* Either(std::string_view name, std::string_view older) {
  GameObject* o = GameObject::Find(name);
  return o ? o : GameObject::Find(older);
}

// The first living receiver at or below the object stands for the enemy; with none, Resolve leaves
// it out.
DamageReceiver* LivingReceiver(GameObject& o) {
  for (DamageReceiver* r : o.GetComponentsInChildren<DamageReceiver>())
    if (r->alive()) return r;
  return nullptr;
}

}  // namespace

void AutopilotEyes::Resolve() {
  camera_ = GameObject::FindWithTag("MainCamera");
  player_ = GameObject::FindWithTag("Player");
  playerReceiver_ = player_ ? DamageReceiver::Find(*player_) : nullptr;
  weapons_ = camera_ ? camera_->GetComponentInChildren<WeaponSet>() : nullptr;
  if (!playerReceiver_ && player_) playerReceiver_ = player_->GetComponentInChildren<DamageReceiver>();
  // What was seen of an enemy last time holds until its turn for a sight ray comes.
  std::swap(previous_, enemies_);
  // After the swap previous_ holds the last list, so this clears the one before it and reuses its
  // storage.
  enemies_.clear();
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy"))
    if (DamageReceiver* r = LivingReceiver(*o)) {
      // An enemy not in the last list keeps looked false, which earns it a ray in the next Look
      // instead of a wait for its turn.
      Tracked t{o, r};
      for (const Tracked& p : previous_)
        if (p.object.get() == o) t.inSight = p.inSight, t.looked = p.looked;
      enemies_.push_back(t);
    }
  markers_.clear();
  if (eng::Scene* scene = eng::Application::Current().activeScene())
    scene->ForEachObject([&](GameObject* o) {
      auto* m = o->GetComponent<MinimapMarker>();
      // Enemies are left out because a marker is a place to go, and Goal prefers it to the nearest
      // enemy.
      if (m && m->shown() && !o->CompareTag("Enemy")) markers_.push_back(o);
    });
  // The scenes' names first, then the older layouts' ones.
  healthBar_ = Either("HealthFill", "HealthIMG");
  healthLabel_ = Either("HealthText", "HealthText_");
  healthButton_ = GameObject::Find("HealthBtn");
  kits_ = Either("KitCount", "TotalKits");
  kitsVideo_ = GameObject::Find("VideoAdHealth");
  grenades_ = GameObject::Find("GrenadeCount");
  revival_ = Either("RevivalPanel", "RevivalObj");
  reviveControl_ = nullptr;
  if (revival_)
    for (eng::Selectable* s : revival_->GetComponentsInChildren<eng::Selectable>())
      if (s->IsInteractable()) {
        reviveControl_ = s;
        break;
      }
  result_ = GameObject::Find("SuccessPanel");
  if (!result_) result_ = GameObject::Find("FailedPanel");
  // Looked for only once a result panel was found, so a control of that name is not picked up
  // during play.
  next_ = result_ ? GameObject::Find("Next") : nullptr;
  airSupport_ = GameObject::Find("AirSupportBtn");
  dogButton_ = GameObject::Find("AgressiveDog");
  ammoPanel_ = GameObject::Find("ReloadGunPanel");
  restock_ = nullptr;
  if (ammoPanel_)
    for (eng::Selectable* s : ammoPanel_->GetComponentsInChildren<eng::Selectable>(true))
      if (s->gameObject().name() != "Close") {
        restock_ = &s->gameObject();
        break;
      }
  ResolveTutorial();
}

// On false, `missing` says what is lacking and `out` is left as it was, so the caller must not
// play from it. The search has still run when due, which is what lets resultPanelUp answer without
// a camera.
bool AutopilotEyes::Look(double now, Observation& out, const char*& missing) {
  // Standing by, too, it looks again only this often: a scene without a player must not
  // cost a search of every object each frame.
  if (now - resolvedAt_ >= kResolveSeconds) {
    Resolve();
    resolvedAt_ = now;
  }
  missing = !Up(camera_)   ? "camera tagged \"MainCamera\""
            : !Up(player_) ? "object tagged \"Player\""
                           : nullptr;
  if (missing) return false;
  const eng::Transform& view = camera_->transform();
  out.eye = view.position();
  out.forward = view.forward();
  out.degreesPerUnit = LookTurn::DegreesPerUnitOf(camera_.get());
  out.enemies.clear();
  // The nearest enemy and the nearest one in sight get a fresh ray every frame; the rest
  // take turns.
  const size_t n = enemies_.size();
  // Rounded up, so that even one enemy gets a turn: 10 enemies with a kSightFrames of 4 would give
  // 13 / 4 = 3 rays a frame.
  const size_t share = (n + kSightFrames - 1) / kSightFrames;
  int nearest = -1, nearestSeen = -1;
  float nearestDistance = 0, nearestSeenDistance = 0;
  // A pass of its own, because the nearest must be known before rays are handed out. nearestSeen
  // goes by the sight results of earlier frames.
  for (size_t i = 0; i < n; ++i) {
    Tracked& e = enemies_[i];
    if (!Up(e.object) || !e.receiver || !e.receiver->alive()) continue;
    float d = glm::length(e.object->transform().position() - out.eye);
    if (nearest < 0 || d < nearestDistance) nearest = static_cast<int>(i), nearestDistance = d;
    if (e.inSight && (nearestSeen < 0 || d < nearestSeenDistance))
      nearestSeen = static_cast<int>(i), nearestSeenDistance = d;
  }
  for (size_t i = 0; i < n; ++i) {
    Tracked& e = enemies_[i];
    if (!Up(e.object) || !e.receiver || !e.receiver->alive()) continue;
    eng::Vector3 aim = e.object->transform().position() + eng::Vector3(0, kAimHeight, 0);
    // The last test picks a window of `share` enemies from the cursor, wrapping round. With n 5,
    // cursor 4 and share 2, indices 4 and 0 give 0 and 1 and are due, while 1 gives 2 and is not.
    // Adding n keeps the unsigned subtraction from going below zero, and cursor % n covers a list
    // that has shrunk.
    bool due = !e.looked || static_cast<int>(i) == nearest || static_cast<int>(i) == nearestSeen ||
               (i + n - sightCursor_ % n) % n < share;
    if (due) {
      e.inSight = InSight(out.eye, aim, e);
      e.looked = true;
    }
    // Both halves of the handle go into the id: slot 3 and generation 2 give 0x300000002, so a
    // slot used again with another generation gives another id.
    const eng::HandleId handle = e.object.id();
    // Dead or hidden enemies were skipped, so an index here, which Intent::target uses, may differ
    // from the one in enemies_.
    out.enemies.push_back(
        {e.object->name(), aim, e.inSight, (uint64_t{handle.slot} << 32) | handle.generation});
  }
  // The next window starts where this one ended: cursor 4 plus share 2 in a list of 5 goes on at
  // 1. An empty list must not reach the modulo.
  if (n > 0) sightCursor_ = (sightCursor_ + share) % n;
  // The caller passes the same observation each frame, so last frame's marker has to be wiped.
  out.marker.reset();
  out.markerName = {};
  float nearestMarker = 0;
  for (const Ref<GameObject>& m : markers_) {
    if (!Up(m)) continue;
    eng::Vector3 p = m->transform().position();
    float d = glm::length(p - out.eye);
    if (!out.marker || d < nearestMarker) out.marker = p, out.markerName = m->name(), nearestMarker = d;
  }
  ReadHud(out);
  ReadWeapon(out);
  ReadTutorial(out);
  // Walking is ruled out only by a joystick that exists and is switched off; without a manager or
  // a joystick it is allowed.
  const GameManager* gm = GameManager::instance.get();
  out.canWalk = !gm || !gm->Joystick || gm->Joystick->activeSelf();
  return true;
}

bool AutopilotEyes::InSight(const eng::Vector3& eye, const eng::Vector3& aim, const Tracked& enemy) const {
  eng::Vector3 d = aim - eye;
  float distance = glm::length(d);
  if (distance > kSightRange) return false;
  // Too short to divide by: the direction would be undefined, and nothing fits in between.
  if (distance < 1e-3f) return true;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(eye, d / distance, hit, distance, kSightMask))
    return true;  // nothing in the way
  // Something was hit but has no object to compare, so it counts as being in the way.
  if (!hit.gameObject) return false;
  // The ray may strike a limb, so the search climbs from what was hit to see whether the enemy is
  // among its parents.
  for (const eng::Transform* t = &hit.gameObject->transform(); t; t = t->parent())
    if (&t->gameObject() == enemy.object.get()) return true;
  return false;
}

void AutopilotEyes::ReadHud(Observation& out) {
  // Three sources in order: the bar's fill, the label as a percentage ("75" gives 0.75), then the
  // player's own hit points.
  out.health = -1;
  if (auto* bar = Up(healthBar_) ? healthBar_->GetComponent<eng::Image>() : nullptr) {
    out.health = bar->fillAmount();
  } else if (int shown = Number(healthLabel_); shown >= 0) {
    out.health = static_cast<float>(shown) / 100.0f;
  } else if (playerReceiver_) {
    // No bar on screen: the player knows how healthy they started.
    float hp = playerReceiver_->hitPointsLeft();
    // The highest value met so far stands for full health: after 100, a reading of 80 gives 0.8.
    if (hp > fullHitPoints_) fullHitPoints_ = hp;
    out.health = fullHitPoints_ > 0 ? std::max(hp, 0.0f) / fullHitPoints_ : -1;
  }
  out.kits = Number(kits_);
  // The last kit used, the counter gives way to the offer of a video: none left.
  if (out.kits < 0 && Up(kitsVideo_)) out.kits = 0;
  out.healthButton = Up(healthButton_);
  out.grenades = Number(grenades_);
  // Needs a control to press as well: Decide puts this panel before everything else and would wait
  // on it with nothing to tap.
  out.revivalPanel = Up(revival_) && reviveControl_;
  out.resultPanel = Up(result_);
  out.airSupportButton = Up(airSupport_);
  // The button shows only with its picture on, and takes a press only while interactable.
  auto* dogPicture = Up(dogButton_) ? dogButton_->GetComponent<eng::Image>() : nullptr;
  auto* dogPress = dogPicture ? dogButton_->GetComponent<eng::Selectable>() : nullptr;
  out.dogButton = dogPicture && dogPicture->enabled() && dogPress && dogPress->IsInteractable();
  out.ammoPanel = Up(ammoPanel_) && Up(restock_);
}

void AutopilotEyes::ReadWeapon(Observation& out) const {
  // Written first, so with no gun in hand the last weapon's numbers do not linger and a blade does
  // not look like an empty magazine.
  out.magazine = out.reserve = -1;
  out.reloading = false;
  out.semiAuto = false;
  Weapon* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent : nullptr;
  if (!w || w->isMelee()) return;
  out.magazine = w->bulletsLeft;
  out.reserve = w->ammo;
  out.reloading = w->reloading;
  out.semiAuto = w->semiAuto;
}

std::optional<eng::Vector2> AutopilotEyes::Centre(const Ref<GameObject>& o) {
  if (!Up(o)) return std::nullopt;
  return eng::UI::ScreenRect(*o).center();
}

std::optional<eng::Vector2> AutopilotEyes::reviveControl() const {
  if (!reviveControl_ || !Up(revival_)) return std::nullopt;
  return eng::UI::ScreenRect(reviveControl_->gameObject()).center();
}

bool AutopilotEyes::resultPanelUp() const { return Up(result_); }

// The origin stands in for a missing player, as can happen when Tick goes on for a result panel
// alone.
eng::Vector3 AutopilotEyes::feet() const {
  return Up(player_) ? player_->transform().position() : eng::Vector3(0, 0, 0);
}

void AutopilotEyes::Route(double now, const std::optional<eng::Vector3>& goal, Observation& out, bool replan) {
  out.corner.reset();
  // Without a goal, as when an enemy comes into sight, the plan is dropped, so the next goal is
  // planned for at once.
  if (!goal || !Up(player_)) {
    way_.clear();
    plannedGoal_.reset();
    return;
  }
  const eng::Vector3 from = feet();
  auto flat = [](const eng::Vector3& a, const eng::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
  // A path search is costly, so a plan is kept until it is asked for anew, the goal has moved more
  // than kGoalMoved, or it is kReplanSeconds old.
  if (replan || !plannedGoal_ || glm::length(*goal - *plannedGoal_) > kGoalMoved ||
      now - plannedAt_ >= kReplanSeconds) {
    way_.clear();
    // Corner 0 is taken as the start, where he already stands.
    wayCorner_ = 1;
    plannedGoal_ = goal;
    plannedAt_ = now;
    auto* nav = eng::Application::Find<eng::NavModule>();
    if (const eng::NavMesh* mesh = nav ? nav->mesh() : nullptr) {
      // The goal is an enemy's middle or a marker: the ground under it is what is walked to.
      eng::NavPath path = mesh->FindPath(from, *goal - eng::Vector3(0, kAimHeight, 0));
      // If no way is found, way_ stays empty and Decide heads straight for the goal. plannedGoal_
      // and plannedAt_ are set already, so the failed search is not repeated each frame.
      if (path.found() && path.corners.size() >= 2) way_ = std::move(path.corners);
    }
  }
  while (wayCorner_ < way_.size() && flat(way_[wayCorner_], from) <= kCornerReached) ++wayCorner_;
  // The loop above may pass several corners in one frame; it measures flat, so stairs or slopes do
  // not matter. Past the last one no corner is set, and the goal itself is walked to.
  if (wayCorner_ < way_.size()) {
    // Looked at from the eye's height, so the turn toward it stays level.
    eng::Vector3 c = way_[wayCorner_];
    c.y = out.eye.y;
    out.corner = c;
  }
}

std::optional<eng::Vector2> AutopilotEyes::restockButton() const {
  return Up(ammoPanel_) ? Centre(restock_) : std::nullopt;
}

namespace {

// A ray from the eye reaches the object's collider at `aim` with nothing in between.
bool Reaches(const eng::Vector3& eye, const eng::Vector3& aim, const GameObject& target) {
  // Like InSight, but for a single given object and without the limit of kSightRange.
  eng::Vector3 d = aim - eye;
  float distance = glm::length(d);
  if (distance < 1e-3f) return true;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(eye, d / distance, hit, distance, AutopilotEyes::kSightMask)) return true;
  // A hit without an object leaves t null, skips the loop and counts as blocked.
  for (const eng::Transform* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  return false;
}

// The hint objects, in the order they are read: the later steps' hints win over the earlier.
struct HintName {
  const char* name;
  AutopilotBrain::Hint hint;
};
// ReadTutorial stops at the first one that is up, so this order is the priority: with "fire" and
// "joy" both showing, the answer is Shoot.
constexpr HintName kHints[] = {{"comp", AutopilotBrain::Hint::Done},     {"Runfast", AutopilotBrain::Hint::Run},
                               {"bomb", AutopilotBrain::Hint::Grenade},  {"fire", AutopilotBrain::Hint::Shoot},
                               {"joy", AutopilotBrain::Hint::Walk},      {"Swipetxt1", AutopilotBrain::Hint::Look}};

}  // namespace

void AutopilotEyes::ResolveTutorial() {
  hints_.clear();
  explosives_.clear();
  GameObject* layer = GameObject::Find("TutorialHints");
  // Both lists are empty by now, so outside the tutorial ReadTutorial reports no hint, and the
  // walk over the scene's objects for explosives is saved.
  if (!layer) return;
  for (const HintName& h : kHints)
    if (eng::Transform* t = layer->transform().Find(h.name)) hints_.push_back({&t->gameObject(), h.hint});
  if (eng::Scene* scene = eng::Application::Current().activeScene())
    scene->ForEachObject([&](GameObject* o) {
      if (auto* x = o->GetComponent<Explosive>(); x && x->alive()) explosives_.push_back(x);
    });
}

void AutopilotEyes::ReadTutorial(Observation& out) const {
  out.hint = AutopilotBrain::Hint::None;
  out.hintText = {};
  out.barrel.reset();
  out.barrelInSight = false;
  // 0 tells AtTheBarrel that the speed is unknown, and it then aims straight at the barrel instead
  // of working out an arc.
  out.throwSpeed = weapons_ ? weapons_->throwSpeed : 0;
  // The engine's gravity points down, while LobPitch wants a positive pull: a y of -9.81 becomes
  // 9.81.
  out.gravity = -eng::Physics::gravity().y;
  ThrownGrenade* thrown = weapons_ ? weapons_->lastThrown() : nullptr;
  out.grenadeInFlight = thrown && !thrown->exploded() && !thrown->gameObject().destroyPending();
  for (const ShownHint& h : hints_)
    if (Up(h.object)) {
      out.hint = h.hint;
      if (auto* t = h.object->GetComponent<eng::Text>()) out.hintText = t->text();
      break;
    }
  if (out.hint == AutopilotBrain::Hint::None) return;
  float nearest = 0;
  for (const Ref<Explosive>& x : explosives_) {
    // One that is down is about to go off: it is no longer the one to hit.
    if (!x || !x->alive() || !x->gameObject().activeInHierarchy() || x->gameObject().destroyPending()) continue;
    const eng::Collider* body = x->gameObject().GetComponent<eng::Collider>();
    // The collider's centre is in the object's own space and must be brought into the world;
    // without a collider the object's position has to do.
    eng::Vector3 middle = body ? x->transform().TransformPoint(body->center()) : x->transform().position();
    float d = glm::length(middle - out.eye);
    // Tested before the ray, so a ray is cast only for a barrel nearer than those before it, and
    // barrelInSight ends up describing the one that is kept.
    if (out.barrel && d >= nearest) continue;
    out.barrel = middle;
    nearest = d;
    out.barrelInSight = Reaches(out.eye, middle, x->gameObject());
  }
}
