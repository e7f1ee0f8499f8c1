/*
 * Handles one weapon from the trigger pull to the logged hits, together with its reloads. Each
 * frame Update refreshes the aim and, for the weapon in hand, passes the input to StartReload and
 * PullTrigger; the latter checks rate, rounds and reload state before it calls Shoot, Swing or the
 * weapon set's ThrowGrenade. Shots collect what they hit in tally_ and struck_, which ReportHits
 * reports and empties. Reload is a routine that waits across frames, and reloadGeneration_ tells
 * it whether it was cancelled meanwhile. Start has to run before the first shot, since it corrects
 * the numbers and looks up the sounds.
 */
#include "kit/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Effects.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/PlayerInput.h"
#include "kit/weapons/WeaponListener.h"
#include "kit/weapons/WeaponSet.h"

namespace {
// Faster than this no weapon fires: a scene's zero would fire every frame.
constexpr float kMinFireRate = 0.05f;
constexpr int kMaxPellets = 32;
// Degrees off the aim line, so the widest cone is 90 degrees across.
constexpr float kMaxSpread = 45;

float Now() { return static_cast<float>(eng::Time::time()); }
}  // namespace

ENG_DEFINE_COMPONENT(Weapon, eng::Component) {
  c.Routine("Reload", &Weapon::Reload);
  c.Method("StopShooting", &Weapon::StopShooting);
}

void Weapon::Visit(eng::FieldVisitor& v) {
  v.Field("ammo", ammo);
  v.Field("maxAmmo", maxAmmo);
  v.Field("bulletsLeft", bulletsLeft);
  v.Field("bulletsPerClip", bulletsPerClip);
  v.Field("bulletsToReload", bulletsToReload);
  v.Field("doReload", doReload);
  v.Field("reloadTime", reloadTime);
  v.Field("damage", damage);
  v.Field("range", range);
  v.Field("fireRate", fireRate);
  v.Field("spread", spread);
  v.Field("projectileCount", projectileCount);
  v.Field("semiAuto", semiAuto);
  v.Field("meleeSwingDelay", meleeSwingDelay);
  v.Field("meleeRange", meleeRange);
  v.Field("haveWeapon", haveWeapon);
  v.Field("unarmed", unarmed);
  v.Field("canZoom", canZoom);
  v.Field("zoomIsBlock", zoomIsBlock);
  v.Field("onlyBlockMelee", onlyBlockMelee);
  v.Field("hitCancelsBlock", hitCancelsBlock);
  v.Field("blockDefenseAmt", blockDefenseAmt);
  v.Field("blockCoverage", blockCoverage);
  v.Field("blockSound", blockSound);
  v.Field("fireSound", fireSound);
  v.Field("emptySound", emptySound);
  v.Field("reloadSound", reloadSound);
  v.Field("showZoomedCrosshair", showZoomedCrosshair);
  v.Field("showAimingCrosshair", showAimingCrosshair);
  v.Field("hitMask", hitMask);
  v.Field("pickupSprite", pickupSprite);
}

WeaponSet* Weapon::set() const {
  // Looked up on first use and then kept; while none is found, each call searches again.
  if (!set_) set_ = gameObject().GetComponentInParent<WeaponSet>();
  return set_;
}

void Weapon::Start() {
  started_ = true;
  isShotgun_ = gameObject().name() == "Shotgun";
  Clamp();
  ResolveSounds();
  if (!set()) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon '", gameObject().name(),
                   "' has no weapon set above it; it stays inert");
    inert_ = true;
    return;
  }
  // Start-up hides any reload bar a previous weapon left showing.
  if (WeaponListener* l = set()->listener()) l->ReloadEnded();
}

void Weapon::Clamp() {
  std::ostringstream fixes;
  // Only records the change; the assignment after the comma at each call makes it. The stream
  // position tells whether an entry came before and a separator is needed.
  auto fix = [&fixes](const char* what, auto was, auto now) {
    fixes << (fixes.tellp() > 0 ? "; " : "") << what << " " << was << " -> " << now;
  };
  // The negated form also catches NaN, which a plain damage < 0 would let through.
  if (!(damage >= 0)) fix("damage", damage, 0), damage = 0;
  if (!(fireRate >= kMinFireRate)) fix("fire rate", fireRate, kMinFireRate), fireRate = kMinFireRate;
  if (bulletsPerClip < 1) fix("clip size", bulletsPerClip, 1), bulletsPerClip = 1;
  if (maxAmmo < 0) fix("max ammo", maxAmmo, 0), maxAmmo = 0;
  if (ammo < 0) fix("ammo", ammo, 0), ammo = 0;
  // Has to follow the check of maxAmmo: with maxAmmo -5 and ammo 90 the limit is 0 by now, so the
  // reserve becomes 0 and not -5.
  if (ammo > maxAmmo) fix("ammo", ammo, maxAmmo), ammo = maxAmmo;
  if (bulletsLeft < 0) fix("rounds in the magazine", bulletsLeft, 0), bulletsLeft = 0;
  if (bulletsLeft > bulletsPerClip) fix("rounds in the magazine", bulletsLeft, bulletsPerClip), bulletsLeft = bulletsPerClip;
  if (!(range > 0)) fix("range", range, 150), range = 150;
  if (!(reloadTime >= 0)) fix("reload time", reloadTime, 0), reloadTime = 0;
  if (!(spread >= 0)) fix("spread", spread, 0), spread = 0;
  if (spread > kMaxSpread) fix("spread", spread, kMaxSpread), spread = kMaxSpread;
  if (projectileCount < 1) fix("pellets", projectileCount, 1), projectileCount = 1;
  if (projectileCount > kMaxPellets) fix("pellets", projectileCount, kMaxPellets), projectileCount = kMaxPellets;
  if (!(meleeSwingDelay >= 0)) fix("melee swing delay", meleeSwingDelay, 0), meleeSwingDelay = 0;
  if (isMelee() && !(meleeRange > 0)) fix("melee range", meleeRange, 2), meleeRange = 2;
  if (fixes.tellp() > 0)
    eng::Log::Line(eng::LogLevel::Warning, "weapon '", gameObject().name(), "' has bad numbers: ", fixes.str());
}

// Needs a weapon set, which Update makes sure of first. PullTrigger does not call this, so a pull
// from other code uses the aim of the last Update.
void Weapon::RefreshAim() {
  eng::Transform& aim = set()->aimTransform();
  origin = aim.position();
  weaponLookDirection = aim.forward();
}

void Weapon::Update() {
  if (inert_ || !set()) return;
  WeaponSet& s = *set();
  RefreshAim();
  if (s.CurrentWeaponBehaviorComponent != this) return;
  PlayerInput* in = s.input.get();
  if (!in) return;
  if (in->reloadPress) StartReload();
  // A semi-automatic weapon goes by firePress, an automatic one by fireHold; neither fires during
  // a switch.
  bool wants = !s.switching && (semiAuto ? in->firePress : in->fireHold);
  if (wants) {
    PullTrigger();
  } else {
    // Without a trigger pull the empty click is armed again and the burst is closed and logged.
    emptyClicked_ = false;
    EndBurst();
  }
}

bool Weapon::PullTrigger() {
  if (inert_ || !set() || !gameObject().activeInHierarchy()) return false;
  if (!started_) return false;  // not yet checked; the next frame it will be
  WeaponSet& s = *set();
  float now = Now();
  // A melee weapon waits for the longer of the two: with meleeSwingDelay 0.5 and fireRate 0.12,
  // swings are at least 0.5 seconds apart.
  float interval = isMelee() ? std::max(meleeSwingDelay, fireRate) : fireRate;
  if (now < shootStartTime + interval) return false;
  // Comes before the melee and round checks, because the weapon set takes the grenade from this
  // weapon's ammo itself and keeps its own throw interval.
  if (s.weaponAt(s.grenadeIndex) == this) {
    shootStartTime = now;
    return s.ThrowGrenade();
  }
  if (isMelee()) {
    shootStartTime = now;
    Swing();
    return true;
  }
  // A reference, so the decrement below takes the round from the magazine, or straight from the
  // reserve when the weapon does not reload by magazine.
  int& rounds = doReload ? bulletsLeft : ammo;
  // A magazine reload holds the trigger; shells already loaded may be fired, which stops it.
  if (reloading && !(isShotgun_ && rounds > 0)) return false;
  if (rounds <= 0) {
    // An empty pull counts for the rate too, so a held trigger tries again once per interval; the
    // click waits until emptyClicked_ is cleared.
    shootStartTime = now;
    if (!emptyClicked_) {
      emptyClicked_ = true;
      PlaySound(emptyClip_);
      eng::Log::Line(eng::LogLevel::Info, s.ownerName, "'s ", gameObject().name(), " clicks empty");
    }
    if (doReload && ammo > 0) StartReload();
    return false;
  }
  // Only a shotgun with a shell loaded gets here while reloading. Cancelling keeps the waiting
  // routine from adding more shells.
  if (reloading) CancelReload();
  --rounds;
  shootStartTime = now;
  Shoot();
  return true;
}

eng::Vector3 Weapon::SpreadDirection() const {
  eng::Vector3 forward = glm::normalize(weaponLookDirection);
  if (spread <= 0) return forward;
  eng::Random& random = eng::Random::Shared();
  // Uniform over the cone's disc: the square root keeps the centre from crowding.
  float off = glm::radians(spread) * std::sqrt(random.Value());
  float around = random.Range(0.0f, 6.2831853f);
  eng::Vector3 side = glm::cross(eng::math::kUp, forward);
  // The cross product vanishes when the aim is straight up or down, and normalizing it would then
  // divide by zero.
  if (glm::length(side) < 1e-4f) side = eng::math::kRight;
  side = glm::normalize(side);
  eng::Vector3 up = glm::cross(forward, side);
  eng::Vector3 tilt = side * std::cos(around) + up * std::sin(around);
  // The three axes are perpendicular and of unit length, so this turns the aim by the angle off
  // towards tilt.
  return glm::normalize(forward * std::cos(off) + tilt * std::sin(off));
}

void Weapon::Shoot() {
  // Only the flash and the tracers start here; the rays start at origin, so hits follow the aim
  // and not the weapon's position.
  eng::Vector3 muzzle = transform().position();
  eng::Effects::Spawn(eng::EffectKind::MuzzleFlash, muzzle, 0.3f);
  PlaySound(fireClip_);
  ++burstShots_;
  tally_.clear();
  struck_.clear();
  for (int i = 0; i < projectileCount; ++i) {
    // Every pellet gets its own direction and ray, though PullTrigger took one round for the whole
    // shot.
    eng::Vector3 dir = SpreadDirection();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, dir, hit, range, hitMask)) {
      eng::Effects::Spawn(eng::EffectKind::Tracer, muzzle, origin + dir * range, 0.05f);
      continue;
    }
    eng::Effects::Spawn(eng::EffectKind::Tracer, muzzle, hit.point, 0.05f);
    // Noted before a receiver is looked for, so onShotHit also hears of objects that take no
    // damage.
    Struck(hit.gameObject);
    DamageReceiver* receiver = hit.gameObject ? DamageReceiver::Find(*hit.gameObject) : nullptr;
    eng::Effects::Spawn(receiver ? eng::EffectKind::Blood : eng::EffectKind::HitSpark, hit.point, 0.2f);
    if (receiver) HitWith(*receiver, damage, false);
  }
  ReportHits();
}

// Casts a single ray of meleeRange along the aim, without spread. It counts into the burst like a
// shot but takes no rounds.
void Weapon::Swing() {
  ++burstShots_;
  tally_.clear();
  struck_.clear();
  PlaySound(fireClip_);
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(origin, glm::normalize(weaponLookDirection), hit, meleeRange, hitMask)) {
    Struck(hit.gameObject);
    DamageReceiver* receiver = hit.gameObject ? DamageReceiver::Find(*hit.gameObject) : nullptr;
    eng::Effects::Spawn(receiver ? eng::EffectKind::Blood : eng::EffectKind::HitSpark, hit.point, 0.2f);
    if (receiver) HitWith(*receiver, damage, true);
  }
  ReportHits();
}

// Sums the damage per receiver, so that a shot logs one line for each: eight pellets of 10 on one
// target come to 80. The check for life is made per pellet, so those that follow a killing one are
// neither applied nor counted.
void Weapon::HitWith(DamageReceiver& receiver, float amount, bool melee) {
  if (!receiver.alive()) return;
  receiver.ApplyDamage(amount, attacker(), melee);
  for (Tally& t : tally_)
    if (t.receiver == &receiver) {
      t.damage += amount;
      return;
    }
  tally_.push_back({&receiver, amount});
}

// Keeps each object once per shot, in the order first struck, however many pellets hit it.
void Weapon::Struck(eng::GameObject* object) {
  if (!object || std::find(struck_.begin(), struck_.end(), object) != struck_.end()) return;
  struck_.push_back(object);
}

void Weapon::ReportHits() {
  // Told after the damage, so a listener sees the hit points the shot left.
  if (set()->onShotHit)
    for (eng::GameObject* object : struck_) set()->onShotHit(*object);
  struck_.clear();
  for (const Tally& t : tally_) {
    // Counts receivers and not pellets: a blast with all pellets in one target is one hit, while
    // one that reaches two targets is two.
    ++burstHits_;
    float left = t.receiver->hitPointsLeft();
    std::ostringstream hp;
    if (left > 0) hp << "(" << left << " left)";
    else hp << "(down)";
    eng::Log::Line(eng::LogLevel::Info, set()->ownerName, "'s ", gameObject().name(), " hit ",
                   t.receiver->gameObject().name(), " for ", t.damage, " ", hp.str());
  }
  tally_.clear();
}

void Weapon::EndBurst() {
  // Update calls this on each frame without a trigger pull, so an idle weapon must log nothing.
  if (burstShots_ == 0) return;
  eng::Log::Line(eng::LogLevel::Info, set() ? set()->ownerName : "someone", " fired the ",
                 gameObject().name(), " ", burstShots_, burstShots_ == 1 ? " time" : " times", ", ",
                 burstHits_, burstHits_ == 1 ? " hit" : " hits");
  burstShots_ = burstHits_ = 0;
}

eng::Transform* Weapon::attacker() const { return set() ? set()->attackerTransform() : nullptr; }

void Weapon::ResolveSounds() {
  eng::AudioSystem* audio = eng::AudioSystem::Current();
  // The clips then stay null, and PlaySound skips null clips.
  if (!audio) return;
  auto find = [audio](const std::string& name) { return name.empty() ? nullptr : audio->clips().Find(name); };
  fireClip_ = find(fireSound);
  emptyClip_ = find(emptySound);
  reloadClip_ = find(reloadSound);
}

void Weapon::PlaySound(const eng::AudioClip* clip) const {
  if (clip) eng::AudioSource::PlayClipAtPoint(clip, transform().position());
}

// With doReload both the magazine and the reserve must be empty; without it only the reserve
// counts.
bool Weapon::outOfAmmo() const { return !isMelee() && (!doReload || bulletsLeft <= 0) && ammo < 1; }

bool Weapon::CanReload() const {
  return !inert_ && doReload && !reloading && ammo > 0 && bulletsLeft < bulletsPerClip && !isMelee();
}

bool Weapon::StartReload() {
  if (!CanReload() || !gameObject().activeInHierarchy()) return false;
  StartRoutine(Reload(), "Reload");
  return reloading;
}

eng::Routine Weapon::Reload() {
  // Started by name too (the game's reload control), so it checks for itself.
  if (!CanReload()) co_return;
  WeaponSet* s = set();
  // This run's own number, compared after each wait. CancelReload or a newer reload raises the
  // member, and the older run then ends without touching the rounds again.
  unsigned generation = ++reloadGeneration_;
  reloading = true;
  lastReloadStep = false;
  reloadLastStartTime = Now();
  PlaySound(reloadClip_);
  // With 12 of 30 in the magazine and 10 in reserve this is min(18, 10) = 10.
  int wanted = std::min(bulletsPerClip - bulletsLeft, ammo);
  eng::Log::Line(eng::LogLevel::Info, s ? s->ownerName : "someone", " reloads the ", gameObject().name(),
                 " (", wanted, wanted == 1 ? " round" : " rounds", " from ", ammo, ")");
  if (isShotgun_) {
    // Shell by shell: each step takes the reload time, and a shot in between stops it.
    bulletsToReload = 1;
    // The planned length of the whole reload: 6 shells at 0.5 seconds make 3 seconds.
    reloadLastTime = reloadTime * static_cast<float>(wanted);
    while (bulletsLeft < bulletsPerClip && ammo > 0) {
      co_await eng::WaitSeconds(reloadTime);
      if (generation != reloadGeneration_) co_return;
      ++bulletsLeft;
      --ammo;
      // True once the shell just loaded is the last, with the magazine full or the reserve spent.
      lastReloadStep = bulletsLeft >= bulletsPerClip || ammo <= 0;
    }
  } else {
    bulletsToReload = wanted;
    reloadLastTime = reloadTime;
    if (s && s->listener()) s->listener()->ReloadStarted(reloadTime);
    co_await eng::WaitSeconds(reloadTime);
    if (generation != reloadGeneration_) co_return;
    // The reserve may have changed while the hands were busy.
    int loaded = std::min(bulletsPerClip - bulletsLeft, ammo);
    // Held at zero or above, so counts changed during the wait cannot make the reload take rounds
    // out of the magazine.
    bulletsLeft += std::max(loaded, 0);
    ammo -= std::max(loaded, 0);
    lastReloadStep = true;
  }
  reloading = false;
  lastReload = Now();
  // Called after a shell-by-shell reload as well, though that one announced no start, so a
  // listener must accept an end without a beginning.
  if (s && s->listener()) s->listener()->ReloadEnded();
}

void Weapon::CancelReload(bool tellListener) {
  if (!reloading) return;
  // Rounds are left as they stand: shells already loaded stay in, while a magazine reload cut
  // short has moved nothing.
  ++reloadGeneration_;
  reloading = false;
  StopRoutine("Reload");
  if (!tellListener) return;
  if (WeaponSet* s = set(); s && s->listener()) s->listener()->ReloadEnded();
}

void Weapon::StopShooting() {
  emptyClicked_ = false;
  EndBurst();
  CancelReload();
}

void Weapon::OnDisable() {
  // Switching the weapon off stops its routines; the reload bar must not stay up. When the
  // weapon itself is going (a scene unloading) the listener may be gone already.
  emptyClicked_ = false;
  // After a weapon switch StopShooting has already done this work, and both calls then return at
  // once.
  EndBurst();
  CancelReload(!gameObject().destroyPending());
}
