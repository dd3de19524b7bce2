#pragma once
// The one concrete environment.

#include "env/AbstractEnvironment.h"

class StandardEnvironment final : public AbstractEnvironment {
 public:
  StandardEnvironment() = default;
};
