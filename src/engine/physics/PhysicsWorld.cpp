#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

constexpr float kMinRadiusMetres = 1e-4f;  // a zero-scaled object keeps a valid shape

Vector2 ToMetres(Vector2 p) { return {p.x / PhysicsWorld::kPixelsPerMetre, p.y / PhysicsWorld::kPixelsPerMetre}; }

float RadiusMetres(float pixels) { return std::max(pixels / PhysicsWorld::kPixelsPerMetre, kMinRadiusMetres); }

b2AABB BoxOf(Vector2 centre, float radius) {
  b2AABB box;
  box.lowerBound = {centre.x - radius, centre.y - radius};
  box.upperBound = {centre.x + radius, centre.y + radius};
  return box;
}

// Box2D's circle test (b2CollideCircles): touching when the centres are no farther apart
// than the radii together, worked out in metres as Box2D does.
bool CirclesTouch(Vector2 a, float ra, Vector2 b, float rb) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float reach = ra + rb;
  return !(dx * dx + dy * dy > reach * reach);
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

bool Usable(const Collider2D* c) { return c && !c->gameObject().IsDestroying(); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _tree(std::make_unique<b2DynamicTree>()) {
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
  for (Body& b : _bodies) {
    b.collider->_world = nullptr;
    b.collider->_serial = 0;
  }
  _scene.services().Unset<PhysicsWorld>(this);
}

PhysicsWorld* PhysicsWorld::Current() {
  Services* services = Services::Current();
  return services ? services->Find<PhysicsWorld>() : nullptr;
}

PhysicsWorld::Body& PhysicsWorld::BodyOf(const Collider2D& c) { return _bodies[c._slot]; }

void PhysicsWorld::Attach(Collider2D& c) {
  if (c._world) return;
  Body b{};
  b.collider = &c;
  b.transform = &c.transform();
  b.offset = c._offset;
  b.radius = c._radius;
  c.WorldCircle(b.syncedCenter, b.syncedRadius);
  b.centreMetres = ToMetres(b.syncedCenter);
  b.radiusMetres = RadiusMetres(b.syncedRadius);
  b.proxy = _tree->CreateProxy(BoxOf(b.centreMetres, b.radiusMetres), &c);
  b.serial = c._serial = _nextSerial++;
  b.dynamic = c._kind == BodyKind::DynamicFrozen;
  c._world = this;
  c._slot = _bodies.size();
  _bodies.push_back(b);
  _bySerial.emplace(c._serial, &c);
  if (b.dynamic) AddDynamic(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (c._world != this) return;
  // Pending begin-contacts naming this serial find no collider any more, and its pairs
  // drop out of the touching ones at the next step.
  Body& b = BodyOf(c);
  _tree->DestroyProxy(b.proxy);
  _bySerial.erase(c._serial);
  if (b.dynamic) RemoveDynamic(c);
  b = _bodies.back();
  b.collider->_slot = c._slot;
  _bodies.pop_back();
  c._world = nullptr;
  c._serial = 0;
}

void PhysicsWorld::AddDynamic(Collider2D& c) {
  c._dynamicSlot = _dynamic.size();
  _dynamic.push_back(&c);
}

void PhysicsWorld::RemoveDynamic(Collider2D& c) {
  Collider2D* moved = _dynamic.back();
  _dynamic[c._dynamicSlot] = moved;
  moved->_dynamicSlot = c._dynamicSlot;
  _dynamic.pop_back();
}

void PhysicsWorld::ApplyBodyKind(Collider2D& c) {
  if (c._world != this) return;
  Body& b = BodyOf(c);
  b.dynamic = c._kind == BodyKind::DynamicFrozen;
  if (b.dynamic)
    AddDynamic(c);
  else
    RemoveDynamic(c);
  // A new serial makes every pair it is in a new pair, told again if it still touches.
  _bySerial.erase(c._serial);
  b.serial = c._serial = _nextSerial++;
  _bySerial.emplace(c._serial, &c);
}

void PhysicsWorld::Reshape(Collider2D& c) {
  if (c._world != this) return;
  Body& b = BodyOf(c);
  b.offset = c._offset;
  b.radius = c._radius;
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
  // A field of aliens outgrows the caches: fetch each body's transform a few bodies ahead,
  // so the walk does not wait on memory for every one.
  constexpr size_t kAhead = 4;
  const size_t count = _bodies.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(_bodies[i + kAhead].transform);
    Body& b = _bodies[i];
    // As Collider2D::WorldCircle works it out, from the copy of the circle kept here.
    const Matrix2D m = b.transform->WorldMatrix();
    const Vector2 center = m.Apply(b.offset);
    const float radius = b.radius * std::max(std::fabs(m.ScaleX()), std::fabs(m.ScaleY()));
    if (center == b.syncedCenter && radius == b.syncedRadius) continue;
    const Vector2 metres = ToMetres(center);
    const b2Vec2 moved{metres.x - b.centreMetres.x, metres.y - b.centreMetres.y};
    b.syncedCenter = center;
    b.syncedRadius = radius;
    b.centreMetres = metres;
    b.radiusMetres = RadiusMetres(radius);
    // The tree keeps a margin round each box, stretched the way the body moves, so a body
    // crossing the field is put back in the tree only every few steps.
    _tree->MoveProxy(b.proxy, BoxOf(metres, b.radiusMetres), moved);
  }
}

void PhysicsWorld::FindTouching() {
  struct Query {
    const b2DynamicTree& tree;
    const std::vector<Body>& bodies;
    const Body& self;
    std::vector<uint64_t>& out;
    bool QueryCallback(int32 proxy) {
      const Body& other = bodies[static_cast<const Collider2D*>(tree.GetUserData(proxy))->_slot];
      if (&other == &self) return true;
      // Two dynamic bodies find each other: the older one's search keeps the pair.
      if (other.dynamic && other.serial < self.serial) return true;
      if (CirclesTouch(self.centreMetres, self.radiusMetres, other.centreMetres, other.radiusMetres))
        out.push_back(PairKey(self.serial, other.serial));
      return true;
    }
  };
  _touchingNow.clear();
  for (const Collider2D* d : _dynamic) {
    const Body& self = BodyOf(*d);
    Query query{*_tree, _bodies, self, _touchingNow};
    _tree->Query(&query, BoxOf(self.centreMetres, self.radiusMetres));
  }
  std::sort(_touchingNow.begin(), _touchingNow.end());
  _begun.clear();
  std::set_difference(_touchingNow.begin(), _touchingNow.end(), _touching.begin(), _touching.end(),
                      std::back_inserter(_begun));
  _touching.swap(_touchingNow);
}

void PhysicsWorld::Step(float /*dt*/) {
  // Nothing here moves by physics: a step only places the bodies and finds new touches.
  SyncBodies();
  FindTouching();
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
  // Sorted by the older body, then the newer: the order never hangs on how the tree is
  // built, and within a pair the older body hears first.
  std::vector<uint64_t> pairs;
  pairs.swap(_begun);
  for (uint64_t pair : pairs) {
    const auto older = static_cast<uint32_t>(pair >> 32);
    const auto newer = static_cast<uint32_t>(pair);
    Collider2D* a = Live(older);
    Collider2D* b = Live(newer);
    if (!a || !b || &a->gameObject() == &b->gameObject()) continue;
    if (Tell(older, newer)) Tell(newer, older);
  }
  pairs.swap(_begun);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 point, float radius) {
  SyncBodies();
  struct Query {
    const b2DynamicTree& tree;
    const std::vector<Body>& bodies;
    Vector2 centre;
    float radius;
    std::vector<Collider2D*> found;
    bool QueryCallback(int32 proxy) {
      auto* c = static_cast<Collider2D*>(tree.GetUserData(proxy));
      const Body& b = bodies[c->_slot];
      if (Usable(c) && CirclesTouch(centre, radius, b.centreMetres, b.radiusMetres)) found.push_back(c);
      return true;
    }
  } query{*_tree, _bodies, ToMetres(point), RadiusMetres(radius), {}};
  _tree->Query(&query, BoxOf(query.centre, query.radius));
  std::sort(query.found.begin(), query.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->_serial < b->_serial; });
  return std::move(query.found);
}

}  // namespace engine
