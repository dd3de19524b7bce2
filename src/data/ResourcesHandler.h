#pragma once
// The listener of repositories marked for the game's resources, which are read-only: both
// notifications do nothing and the records live in memory.

#include "data/IKeyValueOperationListener.h"

namespace zub::data {

template <class T>
class ResourcesHandler : public IKeyValueOperationListener<T> {
 public:
  void OnBeforeRead(const std::string&, const std::type_info&, IKeyValueStore<T>&) override {}
  void OnAfterWrite(const std::string&, const std::type_info&, IKeyValueStore<T>&) override {}
};

}  // namespace zub::data
