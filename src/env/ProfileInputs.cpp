/*
 * Collects the running build's facts. Platform, build flag and variables are read at once, while
 * the meta-data and iOS flag lookups are stored as functions for the caller to run.
 */
#include "env/ProfileInputs.h"

#include <unistd.h>

#include "env/ZubIosEnv.h"
#include "runtime/AndroidUtils.h"

ProfileInputs ProfileInputs::FromDevice() {
  ProfileInputs inputs;
  inputs.platform = engine::Device::GetPlatform();
  inputs.developmentBuild = engine::Device::IsDevelopmentBuild();
  inputs.metaData = zub::AndroidUtils::GetMetaDataValue;
  inputs.iosFlag = ZubIosEnv::GetBool;
  inputs.environmentVariables = ProcessEnvironment();
  return inputs;
}

ProfileInputs::Variables ProfileInputs::ProcessEnvironment() {
  Variables variables;
  // The list ends with a null pointer, and environ itself may be null.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text(*entry);
    // Splits at the first '=': "A=b=c" gives "A" and "b=c".
    const size_t eq = text.find('=');
    if (eq == std::string::npos) {
      variables.emplace_back(text, "");
    } else {
      variables.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    }
  }
  return variables;
}
