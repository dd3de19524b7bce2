#pragma once
// One area's share of the wiring: binds its services and names its start-up commands.

class IConfiguration {
 public:
  virtual ~IConfiguration() = default;
  virtual void DoConfig() = 0;
};
