#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

constexpr float kMinRadiusMetres = 1e-4f;  // a zero-scaled object keeps a valid shape
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

b2Vec2 ToMetres(Vector2 p) { return {p.x / PhysicsWorld::kPixelsPerMetre, p.y / PhysicsWorld::kPixelsPerMetre}; }

float RadiusMetres(float pixels) { return std::max(pixels / PhysicsWorld::kPixelsPerMetre, kMinRadiusMetres); }

b2BodyType ToBox2D(BodyKind kind) { return kind == BodyKind::Kinematic ? b2_kinematicBody : b2_dynamicBody; }

b2CircleShape& CircleOf(b2Body& body) { return *static_cast<b2CircleShape*>(body.GetFixtureList()->GetShape()); }

bool Usable(const Collider2D* c) { return c && !c->gameObject().IsDestroying(); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _world(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // Bodies are placed by hand every step, so nothing may sleep through a move, and
  // continuous collision would only rewind the placements.
  _world->SetAllowSleeping(false);
  _world->SetContinuousPhysics(false);
  _world->SetContactListener(_recorder.listener());
  _scene.services().Set<PhysicsWorld>(this);
  _scene.AddObserver(this);

  std::vector<GameObject*> active;
  _scene.CollectActive(active);
  std::vector<Collider2D*> found;
  for (GameObject* o : active) o->GetComponents(found);
  for (Collider2D* c : found) {
    if (!c->isActiveAndEnabled() || c->_world == this) continue;
    if (c->_world) c->_world->Detach(*c);
    Attach(*c);
  }
}

PhysicsWorld::~PhysicsWorld() {
  _scene.RemoveObserver(this);
  _world->SetContactListener(nullptr);
  for (Collider2D* c : _colliders) {
    c->_world = nullptr;
    c->_body = nullptr;
    c->_serial = 0;
  }
  _scene.services().Unset<PhysicsWorld>(this);
}

PhysicsWorld* PhysicsWorld::Current() {
  Services* services = Services::Current();
  return services ? services->Find<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
  if (c._world) return;
  c._syncedCenter = c.worldCenter();
  c._syncedRadius = c.worldRadius();

  b2BodyDef def;
  def.type = ToBox2D(c._kind);
  def.position = ToMetres(c._syncedCenter);
  def.fixedRotation = true;
  def.gravityScale = 0;
  def.allowSleep = false;
  b2Body* body = _world->CreateBody(&def);

  b2CircleShape circle;
  circle.m_radius = RadiusMetres(c._syncedRadius);
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.friction = 0;
  fixture.userData.pointer = c._serial = _nextSerial++;
  body->CreateFixture(&fixture);

  c._world = this;
  c._body = body;
  c._slot = _colliders.size();
  _colliders.push_back(&c);
  _bySerial.emplace(c._serial, &c);
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (c._world != this) return;
  // Ends the body's contacts; the recorder ignores those, and pending begin-contacts
  // naming this serial find no collider any more.
  _world->DestroyBody(c._body);
  _bySerial.erase(c._serial);
  Collider2D* moved = _colliders.back();
  _colliders[c._slot] = moved;
  moved->_slot = c._slot;
  _colliders.pop_back();
  c._world = nullptr;
  c._body = nullptr;
  c._serial = 0;
}

void PhysicsWorld::ApplyBodyKind(Collider2D& c) {
  if (c._world != this) return;
  c._body->SetType(ToBox2D(c._kind));
  // SetType queues the body for new contacts but leaves them to the end of the next
  // step; re-placing it has them found at that step's start, like a moved body's.
  c._body->SetTransform(c._body->GetPosition(), 0);
}

void PhysicsWorld::DetachAll(GameObject& object) {
  for (auto& component : object.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(component.get())) Detach(*c);
  }
}

// The collider hooks already do this; the observer covers objects that leave the scene
// in ways that skip them.
void PhysicsWorld::OnObjectDeactivated(GameObject& object) { DetachAll(object); }
void PhysicsWorld::OnObjectDestroyed(GameObject& object) { DetachAll(object); }

void PhysicsWorld::SyncBodies() {
  // A field of aliens outgrows the caches: fetch each collider and then its object a few
  // bodies ahead, so the walk does not wait on memory for every one.
  constexpr size_t kAhead = 4;
  const size_t count = _colliders.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(_colliders[i + 2 * kAhead]);
    if (i + kAhead < count) __builtin_prefetch(&_colliders[i + kAhead]->transform());
    Collider2D* c = _colliders[i];
    Vector2 center;
    float radius;
    c->WorldCircle(center, radius);
    if (center == c->_syncedCenter && radius == c->_syncedRadius) continue;
    if (radius != c->_syncedRadius) {
      // Resized in place: a new fixture would end and restart the contacts it has.
      CircleOf(*c->_body).m_radius = RadiusMetres(radius);
      c->_body->ResetMassData();
      c->_syncedRadius = radius;
    }
    // Also refreshes the broad-phase box after a resize.
    c->_body->SetTransform(ToMetres(center), 0);
    c->_syncedCenter = center;
  }
}

void PhysicsWorld::Step(float /*dt*/) {
  SyncBodies();
  // Nothing here moves by physics, so Box2D steps no time: it only finds and updates
  // contacts, and skips the solver (a fifth of a frame in bench_engine_step, mostly its
  // per-island timers).
  _world->Step(0, kVelocityIterations, kPositionIterations);
  Deliver();
}

Collider2D* PhysicsWorld::Live(uint32_t serial) const {
  auto it = _bySerial.find(serial);
  return it == _bySerial.end() ? nullptr : it->second;
}

bool PhysicsWorld::Tell(uint32_t listener, uint32_t other) {
  Collider2D* self = Live(listener);
  Collider2D* them = Live(other);
  if (!Usable(self) || !Usable(them)) return false;
  GameObject& object = self->gameObject();
  // By index: a callback may add components.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (component.isActiveAndEnabled()) component.OnTriggerEnter2D(*them);
    // Whatever the callback did to either side, the pointers are only good while the
    // serials still resolve.
    self = Live(listener);
    them = Live(other);
    if (!Usable(self) || !Usable(them)) return false;
  }
  return true;
}

void PhysicsWorld::Deliver() {
  _recorder.TakeBegun(_delivering);
  std::vector<ContactPair> pairs;
  pairs.swap(_delivering);
  for (ContactPair pair : pairs) {
    // The older body hears first, so the order never hangs on Box2D's fixture order.
    if (pair.a > pair.b) std::swap(pair.a, pair.b);
    Collider2D* a = Live(pair.a);
    Collider2D* b = Live(pair.b);
    if (!a || !b || &a->gameObject() == &b->gameObject()) continue;
    if (Tell(pair.a, pair.b)) Tell(pair.b, pair.a);
  }
  pairs.swap(_delivering);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 point, float radius) {
  SyncBodies();
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
      fixtures.push_back(fixture);
      return true;
    }
  } query;
  const b2Vec2 centre = ToMetres(point);
  const float r = RadiusMetres(radius);
  b2AABB box;
  box.lowerBound = centre - b2Vec2(r, r);
  box.upperBound = centre + b2Vec2(r, r);
  _world->QueryAABB(&query, box);

  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.fixtures) {
    Collider2D* c = Live(static_cast<uint32_t>(f->GetUserData().pointer));
    if (!Usable(c)) continue;
    const float reach = r + f->GetShape()->m_radius;
    if (b2DistanceSquared(f->GetBody()->GetPosition(), centre) <= reach * reach) out.push_back(c);
  }
  return out;
}

}  // namespace engine
