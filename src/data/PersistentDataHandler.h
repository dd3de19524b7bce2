#pragma once
// The listener of repositories marked for the persistent data folder: nothing is stored
// there yet, so both notifications do nothing and the records live in memory.

#include "data/IKeyValueOperationListener.h"

namespace zub::data {

template <class T>
class PersistentDataHandler : public IKeyValueOperationListener<T> {
 public:
  void OnBeforeRead(const std::string&, const std::type_info&, IKeyValueStore<T>&) override {}
  void OnAfterWrite(const std::string&, const std::type_info&, IKeyValueStore<T>&) override {}
};

}  // namespace zub::data
