#pragma once
// Box2D reports contacts from inside its step, while its world is locked and no body may
// be created or destroyed. The recorder only writes them down; the world hands them to
// the game after the step.

#include <cstdint>
#include <memory>
#include <vector>

class b2ContactListener;

namespace engine {

// The two bodies of a begin-contact, by the serials kept in their fixtures.
struct ContactPair {
  uint32_t a = 0;
  uint32_t b = 0;
};

class ContactRecorder {
 public:
  ContactRecorder();
  ~ContactRecorder();
  ContactRecorder(const ContactRecorder&) = delete;
  ContactRecorder& operator=(const ContactRecorder&) = delete;

  b2ContactListener* listener();
  // Moves the begin-contacts recorded since the last call into `out` (which is cleared).
  void TakeBegun(std::vector<ContactPair>& out);

 private:
  struct Listener;
  std::unique_ptr<Listener> _listener;
};

}  // namespace engine
