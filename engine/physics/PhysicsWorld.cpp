#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER_MODULE(PhysicsWorld);

PhysicsWorld* PhysicsWorld::Current() { return Application::Find<PhysicsWorld>(); }

// One collider in Bullet's world. The collider points at it and it at the collider; the
// Bullet object's user pointer leads back here from contacts and query results.
struct PhysicsBody {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // on the body the object's Rigidbody drives
  uint64_t serial = 0;             // names the body in trigger pairs after it is gone
  size_t index = 0;                // place in the world's list
  bool moving = false;             // its object has a Rigidbody: pairs with static colliders count
  bool dynamic = false;            // Bullet moves it
  bool trigger = false;
  bool rebuild = true;
  uint64_t seenChange = 0;
  Vector3 seenScale{1, 1, 1};
  const Transform* transform = nullptr;  // the collider's, read without a call in the sync scan
  // The shape as rays meet it, scaled, in the object's frame; None leaves it to Bullet.
  struct RayShape {
    enum class Kind { None, Box, Sphere, Capsule } kind = Kind::None;
    Vector3 center{0, 0, 0};
    Vector3 half{0, 0, 0};  // box
    float radius = 0, halfMiddle = 0;
    int axis = 1;
  };
  ColliderShape dims;  // as validated at build, before scale
  Vector3 shapeCenter{0, 0, 0};
  RayShape ray;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> inner;   // the collider's own shape
  std::unique_ptr<btCompoundShape> offset;   // moves the shape to the collider's center
  std::unique_ptr<btCollisionObject> bullet;  // a btRigidBody when rigidbody is set
  btCollisionShape* shape() const { return offset ? static_cast<btCollisionShape*>(offset.get()) : inner.get(); }
  btRigidBody* body() const { return rigidbody ? static_cast<btRigidBody*>(bullet.get()) : nullptr; }
};

namespace {

// Rays need an end: "no limit" is a kilometre beyond anything a level holds.
constexpr float kLongestRay = 100000;
// The first stretch of a ray the nearest-hit search walks.
constexpr float kFirstStretch = 4;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

PhysicsBody* BodyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

int LayerOf(const PhysicsBody& b) {
  int layer = b.object->layer();
  return layer >= 0 && layer < Physics::kLayerCount ? layer : 0;
}

bool OnMask(const PhysicsBody& b, int layerMask) {
  return (static_cast<uint32_t>(layerMask) >> LayerOf(b)) & 1u;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

Vector3 AbsScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Scene numbers out of range get one line and a usable value.
float PositiveOr(float value, float fallback, const Collider& c, const char* field) {
  if (std::isfinite(value) && value > 0) return value;
  Log::Line(LogLevel::Warning, "collider on '", c.gameObject().name(), "': ", field, " ", value,
            " is not a positive size; using ", fallback);
  return fallback;
}

}  // namespace

// Pairs count only between colliders of different objects, on layers that collide, and
// with at least one side moving: static level pieces touching each other cost nothing.
struct PairFilter final : btOverlapFilterCallback {
  const uint32_t* ignore = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (!a->moving && !b->moving) return false;
    if (a->object == b->object) return false;
    return !((ignore[LayerOf(*a)] >> LayerOf(*b)) & 1u);
  }
};

struct PhysicsWorld::Impl {
  // Declared first so they go last: Bullet wants objects out of the world, then the world
  // deleted, then the shapes the objects used.
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  uint32_t ignore[Physics::kLayerCount] = {};  // bit b of ignore[a]: layers a and b pass through
  bool anyRebuild = false;
  uint64_t nextSerial = 1;
  uint64_t seenAnyChange = UINT64_MAX;  // Transform::anyChangeCount at the last full look
  static constexpr int kRebalanceAfter = 64;
  std::vector<const btCollisionObject*> scratch;  // a query's candidates; queries never nest

  struct Pair {
    uint64_t a, b;
    Ref<GameObject> objectA, objectB;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  std::vector<Pair> touching;  // trigger pairs as of the last step, sorted

  Impl() {
    filter.ignore = ignore;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Only what moved needs its bounds refreshed; static pieces are refreshed as they move.
    world.setForceUpdateAllAabbs(false);
  }

  void TakeOut(PhysicsBody& b) {
    if (b.bullet) {
      if (btRigidBody* body = b.body())
        world.removeRigidBody(body);
      else
        world.removeCollisionObject(b.bullet.get());
    }
    if (b.rigidbody) b.rigidbody->sleeping_ = false;
    b.bullet.reset();
    b.offset.reset();
    b.inner.reset();
    b.mesh.reset();
    b.rigidbody = nullptr;
  }

  std::unique_ptr<btCollisionShape> MakeShape(PhysicsBody& b, const ColliderShape& s, bool convexOnly) {
    const Collider& c = *b.collider;
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        Vector3 size{PositiveOr(std::fabs(s.size.x), 1, c, "size.x"), PositiveOr(std::fabs(s.size.y), 1, c, "size.y"),
                     PositiveOr(std::fabs(s.size.z), 1, c, "size.z")};
        b.dims.size = size;
        return std::make_unique<btBoxShape>(ToBt(size * 0.5f));
      }
      case ColliderShape::Kind::Sphere:
        b.dims.radius = PositiveOr(s.radius, 0.5f, c, "radius");
        return std::make_unique<btSphereShape>(b.dims.radius);
      case ColliderShape::Kind::Capsule: {
        float radius = PositiveOr(s.radius, 0.5f, c, "radius");
        float height = PositiveOr(s.height, 2 * radius, c, "height");
        float middle = std::max(0.0f, height - 2 * radius);  // shorter than its width: a ball
        b.dims.radius = radius;
        b.dims.height = middle;
        b.dims.direction = s.direction == 0 || s.direction == 2 ? s.direction : 1;
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, middle);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, middle);
        if (s.direction != 1)
          Log::Line(LogLevel::Warning, "capsule on '", c.gameObject().name(), "': direction ", s.direction,
                    " is not 0, 1 or 2; using 1 (up)");
        return std::make_unique<btCapsuleShape>(radius, middle);
      }
      case ColliderShape::Kind::Mesh: {
        const auto& v = *s.vertices;
        const auto& t = *s.triangles;
        if (t.empty() || t.size() % 3 != 0) {
          Log::Line(LogLevel::Warning, "mesh collider on '", c.gameObject().name(), "' has ", t.size(),
                    " triangle indices, not a positive multiple of three; it collides with nothing");
          return nullptr;
        }
        for (int i : t)
          if (i < 0 || static_cast<size_t>(i) >= v.size()) {
            Log::Line(LogLevel::Warning, "mesh collider on '", c.gameObject().name(), "': index ", i,
                      " is outside its ", v.size(), " vertices; it collides with nothing");
            return nullptr;
          }
        if (convexOnly) {
          auto hull = std::make_unique<btConvexHullShape>();
          for (const Vector3& p : v) hull->addPoint(ToBt(p), false);
          hull->recalcLocalAabb();
          return hull;
        }
        b.mesh = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i < t.size(); i += 3)
          b.mesh->addTriangle(ToBt(v[static_cast<size_t>(t[i])]), ToBt(v[static_cast<size_t>(t[i + 1])]),
                              ToBt(v[static_cast<size_t>(t[i + 2])]));
        return std::make_unique<btBvhTriangleMeshShape>(b.mesh.get(), true);
      }
    }
    return nullptr;
  }

  // The object's first enabled solid collider carries its Rigidbody; the rest follow.
  static bool CarriesRigidbody(const Collider& c) {
    for (auto& component : c.gameObject().components()) {
      auto* other = dynamic_cast<Collider*>(component.get());
      if (other && !other->destroyPending() && other->isActiveAndEnabled() && !other->isTrigger())
        return other == &c;
    }
    return false;
  }

  void Build(PhysicsBody& b) {
    TakeOut(b);
    b.rebuild = false;
    Collider& c = *b.collider;
    Rigidbody* rb = c.attachedRigidbody();
    b.moving = rb != nullptr;
    b.trigger = c.isTrigger();
    const bool carries = rb && !c.isTrigger() && CarriesRigidbody(c);
    b.dynamic = carries && !rb->isKinematic();

    b.dims = c.shape();
    b.dims.vertices = nullptr;
    b.dims.triangles = nullptr;
    b.ray = {};
    b.inner = MakeShape(b, c.shape(), b.dynamic);
    if (!b.inner) return;
    b.shapeCenter = c.center();
    const Vector3 center = c.center();
    if (center != Vector3{0, 0, 0}) {
      b.offset = std::make_unique<btCompoundShape>(false, 1);
      b.offset->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(center)), b.inner.get());
    }
    const Transform& t = c.transform();
    b.seenScale = AbsScale(t);
    b.shape()->setLocalScaling(ToBt(b.seenScale));
    FitRayShape(b);

    if (carries) {
      b.rigidbody = rb;
      float mass = 0;
      btVector3 inertia(0, 0, 0);
      if (b.dynamic) {
        mass = rb->mass_;
        if (!(std::isfinite(mass) && mass > 0)) {
          Log::Line(LogLevel::Warning, "rigidbody on '", c.gameObject().name(), "': mass ", mass,
                    " is not positive; using 1");
          mass = 1;
        }
        b.shape()->calculateLocalInertia(mass, inertia);
      }
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape(), inertia);
      info.m_startWorldTransform = PoseOf(t);
      auto body = std::make_unique<btRigidBody>(info);
      if (!b.dynamic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      body->setUserPointer(&b);
      b.bullet = std::move(body);
      world.addRigidBody(b.body());
      // After adding: the world hands every body its own gravity as it comes in.
      if (b.dynamic && !rb->useGravity_) {
        b.body()->setFlags(b.body()->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body()->setGravity(btVector3(0, 0, 0));
      }
      if (b.dynamic) b.body()->setLinearVelocity(ToBt(rb->velocity_));
    } else {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(b.shape());
      object->setWorldTransform(PoseOf(t));
      if (b.moving) {
        // Follows a moving object: kept awake so it meets static colliders and triggers.
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
      } else {
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
      }
      object->setUserPointer(&b);
      b.bullet = std::move(object);
      world.addCollisionObject(b.bullet.get());
    }
    if (b.trigger)
      b.bullet->setCollisionFlags(b.bullet->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.seenChange = t.changeCount();
  }

  // Rays meet boxes, balls and capsules in closed form, which is several times quicker
  // than Bullet's general convex cast; meshes, and shapes a skewing scale makes odd, go to Bullet.
  static void FitRayShape(PhysicsBody& b) {
    using Kind = PhysicsBody::RayShape::Kind;
    PhysicsBody::RayShape& r = b.ray;
    const Vector3 s = b.seenScale;
    r = {};
    r.center = b.shapeCenter * s;
    const bool uniform = std::fabs(s.x - s.y) < 1e-6f && std::fabs(s.x - s.z) < 1e-6f;
    switch (b.dims.kind) {
      case ColliderShape::Kind::Box:
        r.kind = Kind::Box;
        r.half = b.dims.size * 0.5f * s;
        break;
      case ColliderShape::Kind::Sphere:
        if (!uniform) break;
        r.kind = Kind::Sphere;
        r.radius = b.dims.radius * s.x;
        break;
      case ColliderShape::Kind::Capsule:
        if (!uniform) break;
        r.kind = Kind::Capsule;
        r.radius = b.dims.radius * s.x;
        r.halfMiddle = b.dims.height * 0.5f * s.x;
        r.axis = b.dims.direction;
        break;
      case ColliderShape::Kind::Mesh:
        break;
    }
  }

  void ReadPose(PhysicsBody& b) {
    const Transform& t = *b.transform;
    b.seenChange = t.changeCount();
    const Vector3 scale = AbsScale(t);
    if (scale != b.seenScale) {
      b.seenScale = scale;
      b.shape()->setLocalScaling(ToBt(scale));
      FitRayShape(b);
    }
    const btTransform pose = PoseOf(t);
    b.bullet->setWorldTransform(pose);
    if (b.dynamic) {
      // Put somewhere by a script: the move is not a velocity.
      b.bullet->setInterpolationWorldTransform(pose);
      b.bullet->activate(true);
    }
    world.updateSingleAabb(b.bullet.get());
  }

  // Brings Bullet up to this moment: new and changed colliders built, moved transforms read.
  void Sync() {
    if (anyRebuild) {
      anyRebuild = false;
      int built = 0;
      for (auto& b : bodies)
        if (b->rebuild) {
          Build(*b);
          ++built;
        }
      // A scene's worth of colliders added one by one leaves the tree lopsided; rays and
      // pair searches walk it every step, so it is rebuilt balanced once.
      if (built >= kRebalanceAfter) broadphase.optimize();
      seenAnyChange = UINT64_MAX;
    }
    if (Transform::anyChangeCount() == seenAnyChange) return;
    for (auto& b : bodies)
      if (b->bullet && b->transform->changeCount() != b->seenChange) ReadPose(*b);
    seenAnyChange = Transform::anyChangeCount();
  }

};

PhysicsWorld::PhysicsWorld(Application& app) : app_(app), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies) {
    impl_->TakeOut(*b);
    b->collider->body_ = nullptr;
  }
  impl_.reset();
}

size_t PhysicsWorld::bodyCount() const {
  return static_cast<size_t>(impl_->world.getNumCollisionObjects());
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.body_) return;
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  body->object = &collider.gameObject();
  body->transform = &collider.gameObject().transform();
  body->serial = impl_->nextSerial++;
  body->index = impl_->bodies.size();
  collider.body_ = body.get();
  impl_->bodies.push_back(std::move(body));
  impl_->anyRebuild = true;
  // A new solid collider may take over carrying the object's Rigidbody.
  if (collider.attachedRigidbody()) RigidbodyChanged(collider.gameObject());
}

void PhysicsWorld::Remove(Collider& collider) {
  PhysicsBody* b = collider.body_;
  if (!b) return;
  Impl& w = *impl_;
  collider.body_ = nullptr;
  GameObject& leaving = *b->object;
  const bool carried = b->rigidbody != nullptr;
  w.TakeOut(*b);
  const uint64_t serial = b->serial;
  const size_t index = b->index;
  w.bodies[index] = std::move(w.bodies.back());
  w.bodies[index]->index = index;
  w.bodies.pop_back();
  if (carried) RigidbodyChanged(leaving);

  // The leaving object may be freed before the next step, so the other side hears of it
  // now, while it can still be named.
  std::vector<Ref<GameObject>> others;
  auto gone = std::remove_if(w.touching.begin(), w.touching.end(), [&](const Impl::Pair& p) {
    if (p.a != serial && p.b != serial) return false;
    others.push_back(p.a == serial ? p.objectB : p.objectA);
    return true;
  });
  w.touching.erase(gone, w.touching.end());
  for (Ref<GameObject>& other : others) {
    GameObject* o = other.get();
    if (!o || !o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->isActiveAndEnabled() && !c->destroyPending()) c->OnTriggerExit(leaving);
      if (!other) break;
    }
  }
}

void PhysicsWorld::Rebuild(Collider& collider) {
  if (!collider.body_) return;
  collider.body_->rebuild = true;
  impl_->anyRebuild = true;
}

void PhysicsWorld::RigidbodyChanged(GameObject& object) {
  for (auto& b : impl_->bodies)
    if (b->object == &object) {
      b->rebuild = true;
      impl_->anyRebuild = true;
    }
}

void PhysicsWorld::RigidbodyLeaving(Rigidbody& rigidbody) {
  // Out of Bullet at once: the component may be freed before the next sync.
  for (auto& b : impl_->bodies)
    if (b->object == &rigidbody.gameObject()) {
      if (b->rigidbody == &rigidbody) impl_->TakeOut(*b);
      b->rebuild = true;
      impl_->anyRebuild = true;
    }
}

void PhysicsWorld::OnFixedStep() {
  Impl& w = *impl_;
  w.Sync();
  const float dt = app_.clock().fixedDeltaTime();
  for (auto& b : w.bodies) {
    if (!b->dynamic || !b->rigidbody) continue;
    Rigidbody& rb = *b->rigidbody;
    btRigidBody* body = b->body();
    if (rb.velocitySet_) {
      body->setLinearVelocity(ToBt(rb.velocity_));
      body->activate(true);
      rb.velocitySet_ = false;
    }
    if (rb.impulse_ != Vector3{0, 0, 0}) {
      body->applyCentralImpulse(ToBt(rb.impulse_));
      body->activate(true);
      rb.impulse_ = {0, 0, 0};
    }
    if (rb.force_ != Vector3{0, 0, 0}) {
      body->applyCentralForce(ToBt(rb.force_));
      body->activate(true);
      rb.force_ = {0, 0, 0};
    }
    if (rb.drag_ > 0 && std::isfinite(rb.drag_))
      body->setLinearVelocity(body->getLinearVelocity() * std::clamp(1 - rb.drag_ * dt, 0.0f, 1.0f));
  }

  w.world.stepSimulation(dt, 0);
  w.world.updateAabbs();

  for (auto& b : w.bodies) {
    if (!b->rigidbody) continue;
    btRigidBody* body = b->body();
    b->rigidbody->velocity_ = FromBt(body->getLinearVelocity());
    b->rigidbody->sleeping_ = b->dynamic && !body->isActive();
    if (!b->dynamic || !body->isActive()) continue;
    const btTransform& pose = body->getWorldTransform();
    Transform& t = b->object->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read once now, so a script's move before the next step counts as a change of its own.
    (void)t.localToWorldMatrix();
    b->seenChange = t.changeCount();
  }

  // Trigger pairs touching now, against those of the last step.
  std::vector<Impl::Pair> now;
  const int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    PhysicsBody* a = BodyOf(m->getBody0());
    PhysicsBody* b = BodyOf(m->getBody1());
    if (!a || !b || !(a->trigger || b->trigger)) continue;
    bool touches = false;
    for (int j = 0; j < m->getNumContacts() && !touches; ++j) touches = m->getContactPoint(j).getDistance() <= 0;
    if (!touches) continue;
    if (a->serial > b->serial) std::swap(a, b);
    now.push_back({a->serial, b->serial, a->object, b->object});
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Ref<GameObject> a, b;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  while (i < now.size() || j < w.touching.size()) {
    if (j == w.touching.size() || (i < now.size() && now[i] < w.touching[j])) {
      events.push_back({Kind::Enter, now[i].objectA, now[i].objectB});
      ++i;
    } else if (i == now.size() || w.touching[j] < now[i]) {
      events.push_back({Kind::Exit, w.touching[j].objectA, w.touching[j].objectB});
      ++j;
    } else {
      events.push_back({Kind::Stay, now[i].objectA, now[i].objectB});
      ++i;
      ++j;
    }
  }
  w.touching = std::move(now);

  // Hooks may switch off or destroy anything, this world's colliders included: each call
  // first checks that both sides are still there.
  auto deliver = [](Kind kind, const Ref<GameObject>& to, const Ref<GameObject>& from) {
    for (size_t k = 0;; ++k) {
      GameObject* self = to.get();
      GameObject* other = from.get();
      if (!self || !other || !self->activeInHierarchy() || k >= self->components().size()) return;
      Component* c = self->components()[k].get();
      if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
      if (kind == Kind::Enter) c->OnTriggerEnter(*other);
      else if (kind == Kind::Stay) c->OnTriggerStay(*other);
      else c->OnTriggerExit(*other);
    }
  };
  for (const Event& e : events) {
    deliver(e.kind, e.a, e.b);
    deliver(e.kind, e.b, e.a);
  }
}

namespace {

struct SphereContacts final : btCollisionWorld::ContactResultCallback {
  SphereContacts(int mask, TriggerHits triggers) : mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (p.getDistance() > 0) return 0;
    PhysicsBody* a = BodyOf(w0->getCollisionObject());
    PhysicsBody* b = BodyOf(w1->getCollisionObject());
    if (PhysicsBody* hit = a ? a : b) found.push_back(hit->collider);
    return 0;
  }
  std::vector<Collider*> found;
  int mask_;
  TriggerHits triggers_;
};

}  // namespace

namespace {
bool Sees(const PhysicsBody& b, int mask, TriggerHits triggers) {
  if ((b.trigger && triggers == TriggerHits::Ignore) || b.object->destroyPending()) return false;
  return OnMask(b, mask);
}
bool QuerySees(const btBroadphaseProxy* proxy, int mask, TriggerHits triggers) {
  const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return b && Sees(*b, mask, triggers);
}
bool SphereContacts::needsCollision(btBroadphaseProxy* proxy) const { return QuerySees(proxy, mask_, triggers_); }

// A ray's direction made unit and its length made finite; false when there is no ray.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  const float n = glm::length(direction);
  if (!(n > 0) || !std::isfinite(n) || !(maxDistance > 0)) return false;
  length = std::min(maxDistance, kLongestRay);
  from = ToBt(origin);
  to = ToBt(origin + direction / n * length);
  return true;
}
}  // namespace

namespace {

// What the broadphase's tree says the ray passes near.
struct Candidates final : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out) : found(out) {
    const btVector3 d = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = d.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& found;
};

// A ray that starts inside a shape does not hit it, as a shot from inside cover goes out.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& half, float& t, Vector3& n) {
  float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > near) {
      near = t1;
      axis = i;
    }
    far = std::min(far, t2);
    if (near > far) return false;
  }
  if (axis < 0 || near < 0) return false;
  t = near;
  n = {0, 0, 0};
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return true;
}

bool RaySphere(const Vector3& o, const Vector3& d, float r, float& t, Vector3& n) {
  const float b = glm::dot(o, d), c = glm::dot(o, o) - r * r;
  if (c < 0 || b > 0) return false;
  const float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  n = (o + d * t) / r;
  return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, float r, float halfMiddle, int axis, float& t, Vector3& n) {
  Vector3 up{0, 0, 0};
  up[axis] = 1;
  const Vector3 a = -up * halfMiddle, ba = up * (2 * halfMiddle);
  auto closest = [&](const Vector3& p) {
    const float baba = glm::dot(ba, ba);
    const float h = baba > 0 ? std::clamp(glm::dot(p - a, ba) / baba, 0.0f, 1.0f) : 0.0f;
    return a + ba * h;
  };
  const Vector3 inside = o - closest(o);
  if (glm::dot(inside, inside) < r * r) return false;
  const float baba = glm::dot(ba, ba);
  bool found = false;
  if (baba > 0) {
    const Vector3 oa = o - a;
    const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
    const float qa = baba - bard * bard, qb = baba * rdoa - baoa * bard, qc = baba * oaoa - baoa * baoa - r * r * baba;
    const float h = qb * qb - qa * qc;
    if (qa > 1e-12f && h >= 0) {
      const float tc = (-qb - std::sqrt(h)) / qa;
      const float y = baoa + tc * bard;
      if (y > 0 && y < baba) {
        t = tc;
        found = true;
      }
    }
  }
  if (!found) {
    // The ends: the ball at whichever end the ray reaches first.
    float best = std::numeric_limits<float>::infinity();
    Vector3 unused;
    for (const Vector3& end : {a, a + ba}) {
      float te;
      if (RaySphere(o - end, d, r, te, unused) && te < best) best = te;
    }
    if (!std::isfinite(best)) return false;
    t = best;
  }
  if (t < 0) return false;
  const Vector3 p = o + d * t;
  n = glm::normalize(p - closest(p));
  return true;
}

// Where the ray from `from` along unit `dir` first meets the body within `length`.
bool RayMeets(const PhysicsBody& b, const btVector3& from, const btVector3& to, const Vector3& dir, float length,
              float& t, Vector3& normal) {
  using Kind = PhysicsBody::RayShape::Kind;
  const btTransform& pose = b.bullet->getWorldTransform();
  if (b.ray.kind == Kind::None) {
    btCollisionWorld::ClosestRayResultCallback one(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), b.bullet.get(),
                                    b.bullet->getCollisionShape(), pose, one);
    if (!one.hasHit()) return false;
    t = static_cast<float>(one.m_closestHitFraction) * length;
    normal = FromBt(one.m_hitNormalWorld.normalized());
    return true;
  }
  const Quaternion rot = FromBt(pose.getRotation());
  const Quaternion inv = glm::conjugate(rot);
  const Vector3 o = inv * (FromBt(from) - FromBt(pose.getOrigin())) - b.ray.center;
  const Vector3 d = inv * dir;
  Vector3 n;
  bool hit = false;
  switch (b.ray.kind) {
    case Kind::Box: hit = RayBox(o, d, b.ray.half, t, n); break;
    case Kind::Sphere: hit = RaySphere(o, d, b.ray.radius, t, n); break;
    case Kind::Capsule: hit = RayCapsule(o, d, b.ray.radius, b.ray.halfMiddle, b.ray.axis, t, n); break;
    case Kind::None: break;
  }
  if (!hit || t > length) return false;
  normal = rot * n;
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, TriggerHits triggers) {
  btVector3 from, to;
  float length = 0;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  Impl& w = *impl_;
  w.Sync();
  const Vector3 dir = glm::normalize(direction);
  const PhysicsBody* best = nullptr;
  float bestT = length;
  Vector3 bestNormal{0, 0, 0};
  // The tree is walked in growing stretches of the ray, nearest first: most shots meet
  // something within a few metres, and a hit inside a stretch is nearer than anything a
  // later stretch can hold. A collider across two stretches is simply tried twice.
  for (float start = 0, end = std::min(length, kFirstStretch);; start = end, end = std::min(length, end * 4)) {
    w.scratch.clear();
    const btVector3 a = from + ToBt(dir * start), b = from + ToBt(dir * end);
    Candidates near(a, b, w.scratch);
    w.broadphase.rayTest(a, b, near);
    for (const btCollisionObject* o : w.scratch) {
      const PhysicsBody* body = BodyOf(o);
      float t;
      Vector3 n;
      if (!body || !Sees(*body, layerMask, triggers) || !RayMeets(*body, from, to, dir, length, t, n) || t > bestT)
        continue;
      best = body;
      bestT = t;
      bestNormal = n;
    }
    if ((best && bestT <= end) || end >= length) break;
  }
  if (!best) return false;
  if (hit) {
    hit->point = origin + dir * bestT;
    hit->normal = bestNormal;
    hit->distance = bestT;
    hit->collider = best->collider;
    hit->gameObject = best->object;
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, TriggerHits triggers) {
  btVector3 from, to;
  float length = 0;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return {};
  Impl& w = *impl_;
  w.Sync();
  w.scratch.clear();
  Candidates near(from, to, w.scratch);
  w.broadphase.rayTest(from, to, near);
  const Vector3 dir = glm::normalize(direction);
  // One hit per collider, its nearest: a mesh crossed through two faces counts once.
  std::vector<RaycastHit> out;
  for (const btCollisionObject* o : w.scratch) {
    const PhysicsBody* b = BodyOf(o);
    float t;
    Vector3 n;
    if (!b || !Sees(*b, layerMask, triggers) || !RayMeets(*b, from, to, dir, length, t, n)) continue;
    RaycastHit r;
    r.point = origin + dir * t;
    r.normal = n;
    r.distance = t;
    r.collider = b->collider;
    r.gameObject = b->object;
    out.push_back(r);
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   TriggerHits triggers) {
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  impl_->Sync();
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts contacts(layerMask, triggers);
  impl_->world.contactTest(&probe, contacts);
  std::vector<Collider*> out;
  for (Collider* c : contacts.found)
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

namespace {
struct CapsuleSweep final : btCollisionWorld::ClosestConvexResultCallback {
  CapsuleSweep(const btVector3& from, const btVector3& to, const GameObject* self, int mask)
      : ClosestConvexResultCallback(from, to), self_(self), mask_(mask), dir_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && b->object != self_ && Sees(*b, mask_, TriggerHits::Ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir_) > -1e-4f) return 1;  // touching a surface it leaves or slides along
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const GameObject* self_;
  int mask_;
  btVector3 dir_;
};
}  // namespace

bool PhysicsWorld::CapsuleCast(const Vector3& from, const Vector3& to, float radius, float height,
                               const GameObject* self, int layerMask, float& fraction, Vector3& normal,
                               Vector3* point) {
  if (glm::length(to - from) < 1e-6f || !(radius > 0)) return false;
  Impl& w = *impl_;
  w.Sync();
  btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
  const btVector3 a = ToBt(from), b = ToBt(to);
  CapsuleSweep sweep(a, b, self, layerMask);
  w.world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                          btTransform(btQuaternion::getIdentity(), b), sweep);
  if (!sweep.hasHit()) return false;
  fraction = static_cast<float>(sweep.m_closestHitFraction);
  normal = FromBt(sweep.m_hitNormalWorld.normalized());
  if (point) *point = FromBt(sweep.m_hitPointWorld);
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Line(LogLevel::Warning, "IgnoreLayerCollision: layers ", a, " and ", b, " must be 0 to ",
              Physics::kLayerCount - 1);
    return;
  }
  Impl& w = *impl_;
  if (ignore) {
    w.ignore[a] |= 1u << b;
    w.ignore[b] |= 1u << a;
  } else {
    w.ignore[a] &= ~(1u << b);
    w.ignore[b] &= ~(1u << a);
  }
  // Pairs found under the old rule go with their proxies; new proxies are paired afresh
  // under the new rule at the next step.
  for (auto& body : w.bodies) {
    if (!body->bullet) continue;
    if (btRigidBody* rigid = body->body()) {
      w.world.removeRigidBody(rigid);
      w.world.addRigidBody(rigid);
    } else {
      w.world.removeCollisionObject(body->bullet.get());
      w.world.addCollisionObject(body->bullet.get());
    }
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (impl_->ignore[a] >> b) & 1u;
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  Impl& w = *impl_;
  w.world.setGravity(ToBt(gravity));
  for (auto& b : w.bodies)
    if (b->dynamic && b->body()) b->body()->activate(true);
}

}  // namespace eng
