#pragma once
// The read-only configuration store that services receive.

#include "env/IPropertyResolver.h"

class IEnvironment : public IPropertyResolver {};
