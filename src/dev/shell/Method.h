#pragma once
// A method the shell can call: its declaring type and name, the conversion target of each
// parameter, and an invoker that takes converted arguments. C++ has no reflection, so
// Method::Of reads the parameter types off a member function pointer once, at registration.
//
// An argument slot holding null gives its parameter the type's default (0, false, an empty
// text, an empty optional). A method without result returns the null Value.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/TypeName.h"
#include "util/Value.h"
#include "util/ValueTraits.h"

namespace zub::shell {

class Method {
 public:
  using Invoker = std::function<Value(void* bean, const std::vector<Value>& args)>;

  Method(std::string declaringType, std::string name, std::vector<TypeId> parameterTypes, bool isStatic,
         Invoker invoker)
      : _declaringType(std::move(declaringType)),
        _name(std::move(name)),
        _parameterTypes(std::move(parameterTypes)),
        _isStatic(isStatic),
        _invoker(std::move(invoker)) {}

  template <class C, class R, class... Args>
  static std::shared_ptr<const Method> Of(std::string name, R (C::*fn)(Args...)) {
    return std::make_shared<const Method>(
        ShortTypeName<C>(), std::move(name), std::vector<TypeId>{ValueTraits<std::decay_t<Args>>::type...}, false,
        [fn](void* bean, const std::vector<Value>& args) {
          return Call<R>([&](auto&&... a) { return (static_cast<C*>(bean)->*fn)(std::forward<decltype(a)>(a)...); },
                         args, std::index_sequence_for<Args...>{}, static_cast<std::decay_t<Args>*>(nullptr)...);
        });
  }

  template <class R, class... Args>
  static std::shared_ptr<const Method> OfStatic(std::string declaringType, std::string name, R (*fn)(Args...)) {
    return std::make_shared<const Method>(
        std::move(declaringType), std::move(name), std::vector<TypeId>{ValueTraits<std::decay_t<Args>>::type...}, true,
        [fn](void*, const std::vector<Value>& args) {
          return Call<R>([&](auto&&... a) { return fn(std::forward<decltype(a)>(a)...); }, args,
                         std::index_sequence_for<Args...>{}, static_cast<std::decay_t<Args>*>(nullptr)...);
        });
  }

  const std::string& declaringType() const { return _declaringType; }
  const std::string& name() const { return _name; }
  const std::vector<TypeId>& parameterTypes() const { return _parameterTypes; }
  bool isStatic() const { return _isStatic; }

  // `args` has one slot per parameter (missing ones read as null). Whatever the method
  // throws reaches the caller.
  Value Invoke(void* bean, std::vector<Value> args) const {
    args.resize(_parameterTypes.size());
    return _invoker(bean, args);
  }

  // "Type.Name(Int32,String)", for registration errors and logs.
  std::string ToString() const {
    std::string text = _declaringType + "." + _name + "(";
    for (size_t i = 0; i < _parameterTypes.size(); ++i) {
      if (i) text += ",";
      text += TypeIdName(_parameterTypes[i]);
    }
    return text + ")";
  }

 private:
  template <class T>
  static T Argument(const Value& value) {
    if (value.IsNull()) return T{};
    return ValueTraits<T>::From(value);
  }

  template <class R, class F, size_t... I, class... Args>
  static Value Call(F&& call, const std::vector<Value>& args, std::index_sequence<I...>, Args*...) {
    if constexpr (std::is_void_v<R>) {
      call(Argument<Args>(args[I])...);
      return Value();
    } else {
      return ValueTraits<std::decay_t<R>>::To(call(Argument<Args>(args[I])...));
    }
  }

  std::string _declaringType;
  std::string _name;
  std::vector<TypeId> _parameterTypes;
  bool _isStatic;
  Invoker _invoker;
};

}  // namespace zub::shell
