#pragma once
// What the mediation binder needs of a view: the type its mediator is bound to, and whether
// it has registered with the context (so that a view registers once).

#include <typeindex>
#include <typeinfo>

namespace zub {

class IView {
 public:
  virtual ~IView() = default;
  // The dynamic type by default, so a view registers under its own class.
  virtual std::type_index ViewType() const { return typeid(*this); }
  virtual bool IsRegisteredWithContext() const = 0;
  virtual void SetRegisteredWithContext(bool registered) = 0;
};

// IView with the registration flag kept in the object.
class View : public IView {
 public:
  bool IsRegisteredWithContext() const override { return _registeredWithContext; }
  void SetRegisteredWithContext(bool registered) override { _registeredWithContext = registered; }

 private:
  bool _registeredWithContext = false;
};

}  // namespace zub
