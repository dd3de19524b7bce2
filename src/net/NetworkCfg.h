#pragma once
// Installs server messaging into a context: an empty two-way mapping, the shared message
// dispatcher, and the batching channel (under IMessageChannel and IGameHttpService) pointed
// at the application properties' game service URL. Registers no op codes. Needs play mode
// (the channel's tick host is a scene object) and AppProperties in the container.

#include "core/ConfigurationSupport.h"
#include "zub/Context.h"

class NetworkCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
  void DoContextConfig(zub::Context& context);
};
