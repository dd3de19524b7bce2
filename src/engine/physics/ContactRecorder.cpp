#include "engine/physics/ContactRecorder.h"

#include <box2d/box2d.h>

namespace engine {

struct ContactRecorder::Listener : b2ContactListener {
  std::vector<ContactPair> begun;

  void BeginContact(b2Contact* contact) override {
    begun.push_back({static_cast<uint32_t>(contact->GetFixtureA()->GetUserData().pointer),
                     static_cast<uint32_t>(contact->GetFixtureB()->GetUserData().pointer)});
  }

  // Every contact is a trigger: bodies overlap freely. Plain fixtures with the response
  // switched off (rather than sensors) are what lets two triggers see each other.
  void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override { contact->SetEnabled(false); }
};

ContactRecorder::ContactRecorder() : _listener(std::make_unique<Listener>()) {}
ContactRecorder::~ContactRecorder() = default;

b2ContactListener* ContactRecorder::listener() { return _listener.get(); }

void ContactRecorder::TakeBegun(std::vector<ContactPair>& out) {
  out.clear();
  out.swap(_listener->begun);
}

}  // namespace engine
