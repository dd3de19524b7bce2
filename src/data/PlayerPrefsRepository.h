#pragma once
// A key-value repository meant for the preference store. The marker on the concrete type
// (kRepositoryBean = RepositoryBean::PlayerPrefs) is what gives it the store's handler.

#include "data/KeyValueRepository.h"

namespace zub::data {

template <class T, class ID>
class PlayerPrefsRepository : public KeyValueRepository<T, ID> {};

}  // namespace zub::data
