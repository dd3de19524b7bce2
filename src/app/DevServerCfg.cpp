#include "app/DevServerCfg.h"

#include <stdexcept>

#include "app/ServerHello.h"
#include "app/ServerHelloCommand.h"
#include "env/AppProperties.h"
#include "net/NetworkCfg.h"
#include "net/SimpleMessageSender.h"
#include "net/TwoWayMessageMapping.h"

namespace {

std::optional<std::string>& Url() {
  static std::optional<std::string> url;
  return url;
}

}  // namespace

void DevServerCfg::Install(std::optional<std::string> serviceUrl) { Url() = std::move(serviceUrl); }

const std::optional<std::string>& DevServerCfg::serviceUrl() { return Url(); }

void DevServerCfg::DoConfig() {
  if (!context) throw std::logic_error("DevServerCfg: no context to configure");
  // The command line names the service in place of the configuration's "game.service-url".
  injectionBinder().GetInstance<AppProperties>()->gameServiceUrl = serviceUrl();
  NetworkCfg().DoContextConfig(*context);
  auto mapping = injectionBinder().GetInstance<TwoWayMessageMapping>();
  mapping->AddMapping<ServerHello, void>("hello");
  mapping->AddMapping<void, ServerHello>("hello_ack");
  injectionBinder().Bind<SimpleMessageSender>().ToSingleton<SimpleMessageSender>();
  AddInitializeCommand<ServerHelloCommand>();
}
