#pragma once
// A message channel that posts to the game service over HTTP.

#include <optional>
#include <string>

#include "net/IMessageChannel.h"

class IGameHttpService : public IMessageChannel {
 public:
  virtual std::optional<std::string> serviceUrl() const = 0;
  virtual void SetServiceUrl(std::optional<std::string> url) = 0;
};
