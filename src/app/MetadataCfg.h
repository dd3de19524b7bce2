#pragma once
// The definitions: content tables, tunable options, repositories and messages.

#include <string>

#include "app/ConfigurationSupport.h"

class MetadataCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;

 private:
  std::string _metadataDefault = "Config/metadata";
};
