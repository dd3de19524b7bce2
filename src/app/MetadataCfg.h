#pragma once
// The definitions: content tables, tunable options and messages.

#include <string>

#include "core/ConfigurationSupport.h"

class MetadataCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;

 private:
  std::string _metadataDefault = "Config/metadata";
};
