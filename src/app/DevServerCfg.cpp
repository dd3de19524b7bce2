/*
 * Keeps the chosen service URL with the engine and, when the context is configured, turns it into
 * working messaging: address first, then the network layer, the message names and the greeting
 * command.
 */
#include "app/DevServerCfg.h"

#include <stdexcept>

#include "app/ServerHello.h"
#include "app/ServerHelloCommand.h"
#include "engine/services/Services.h"
#include "env/AppProperties.h"
#include "net/NetworkCfg.h"
#include "net/SimpleMessageSender.h"
#include "net/TwoWayMessageMapping.h"

namespace {

// The run's choice, kept with its engine (engine/Engine.h).
struct DevServerChoice {
  std::optional<std::string> url;
};

std::optional<std::string>& Url() { return engine::Services::Require("DevServerCfg").Get<DevServerChoice>().url; }

}  // namespace

void DevServerCfg::Install(std::optional<std::string> serviceUrl) { Url() = std::move(serviceUrl); }

const std::optional<std::string>& DevServerCfg::serviceUrl() { return Url(); }

// Does not test the choice itself: with nullopt it would still install messaging, so it belongs in
// a context only when serviceUrl() holds a value.
void DevServerCfg::DoConfig() {
  if (!context) throw std::logic_error("DevServerCfg: no context to configure");
  // The command line names the service in place of the configuration's "game.service-url".
  injectionBinder().GetInstance<AppProperties>()->gameServiceUrl = serviceUrl();
  NetworkCfg().DoContextConfig(*context);
  auto mapping = injectionBinder().GetInstance<TwoWayMessageMapping>();
  // One type serves both directions, with void marking the unused side. DevServer answers "hello"
  // with "hello_ack".
  mapping->AddMapping<ServerHello, void>("hello");
  mapping->AddMapping<void, ServerHello>("hello_ack");
  injectionBinder().Bind<SimpleMessageSender>().ToSingleton<SimpleMessageSender>();
  AddInitializeCommand<ServerHelloCommand>();
}
