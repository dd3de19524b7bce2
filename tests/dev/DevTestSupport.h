#pragma once
// A capture of the log feed for the developer tools' tests.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/LogRecorder.h"
