/*
 * Maps keys to shared slots and sets up each slot's object on demand. Keys bound together share
 * one slot but have their own casts, so a request under any of them moves the same state from
 * Pending through Resolving to Ready or Absent.
 */
#include "zub/InjectionBinder.h"

#include "engine/log/Log.h"

namespace zub {

void InjectionBinder::Register(const std::vector<Key>& keys, std::shared_ptr<Slot> slot, std::vector<Cast> casts) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Rebinding replaces only the given keys: after Bind<IFoo, Foo>(), binding Foo again leaves
    // IFoo on the old slot.
    _bindings.insert_or_assign(keys[i], Entry{slot, std::move(casts[i])});
  }
}

std::shared_ptr<void> InjectionBinder::Resolve(const Key& key, bool required) {
  auto it = _bindings.find(key);
  if (it == _bindings.end()) {
    if (!required) return nullptr;
    throw InjectionException("No binding for " + Describe(key));
  }
  // Copies: setting up the object may bind more and rehash the table.
  std::shared_ptr<Slot> slot = it->second.slot;
  Cast cast = it->second.cast;

  switch (slot->state) {
    case State::Ready:
      // GetInstance casts the void pointer straight to the key's type, so it must already point at
      // that base subobject.
      return cast(slot->object);
    case State::Absent:
      if (!required) return nullptr;
      throw InjectionException(Describe(key) + " is bound to a scene object of type " + slot->typeName +
                               " that the scene does not contain");
    case State::Resolving:
      throw InjectionException("Dependency cycle: " + Describe(key) + " is requested while it is being injected");
    case State::Pending:
      break;
  }

  // Marked before make and setUp run, so a nested request for this slot throws instead of
  // recursing without end.
  slot->state = State::Resolving;
  try {
    if (slot->kind != Kind::Value) slot->object = slot->make();
    if (!slot->object) {
      // Decided once: a scene object that was missing stays missing, as the original lookup did.
      slot->state = State::Absent;
      engine::Log::Warning("[InjectionBinder] scene object " + slot->typeName + " not found; " + Describe(key) +
                           " is bound as absent");
      if (!required) return nullptr;
      throw InjectionException(Describe(key) + " is bound to a scene object of type " + slot->typeName +
                               " that the scene does not contain");
    }
    Injector in(*this);
    slot->setUp(slot->object, in);
  } catch (...) {
    // An Absent slot stays absent; other failures return to Pending so a later request tries
    // again. A singleton is then rebuilt, while a value keeps its object because it has no make
    // function.
    if (slot->state == State::Resolving) {
      slot->state = State::Pending;
      if (slot->kind == Kind::Singleton) slot->object.reset();
    }
    throw;
  }
  slot->state = State::Ready;
  return cast(slot->object);
}

std::string InjectionBinder::Describe(const Key& key) {
  std::string text = TypeName(key.type);
  if (!key.name.empty()) text += " named \"" + key.name + "\"";
  return text;
}

std::string InjectionBinder::Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const auto& key : keys) {
    if (!text.empty()) text += ", ";
    text += Describe(key);
  }
  return text;
}

}  // namespace zub
