#pragma once
// Where the rows of one definition record type are: a text resource and the top-level
// member (the key space) that holds them.

#include <string>
#include <typeindex>

struct StoreEntityInformation {
  std::string resourceLocation;
  std::string keySpace;
  std::type_index entityType;
};
