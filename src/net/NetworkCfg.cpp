/*
 * Binds the messaging objects in a container and then gives the channel its service URL. DoConfig
 * does this for the context the object holds, DoContextConfig for the one it is handed.
 */
#include "net/NetworkCfg.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "env/AppProperties.h"
#include "net/IGameHttpService.h"
#include "net/IMessageChannel.h"
#include "net/MessageDispatcher.h"
#include "net/OpOnUpdateHttpService.h"
#include "net/TwoWayMessageMapping.h"
#include "util/ObjectUtils.h"

void NetworkCfg::DoConfig() {
  if (!context) throw std::logic_error("NetworkCfg: no context to configure");
  DoContextConfig(*context);
}

void NetworkCfg::DoContextConfig(zub::Context& target) {
  auto& binder = target.GetInjectionBinder();
  binder.Bind<TwoWayMessageMapping>().ToValue(std::make_shared<TwoWayMessageMapping>());
  binder.Bind<IMessageDispatcher>().ToSingleton<MessageDispatcher>();
  binder.Bind<IMessageChannel, IGameHttpService>().ToSingleton<OpOnUpdateHttpService>();

  // Needs the bindings above, since the channel is resolved through them. One binding covers both
  // interfaces, so the URL set here also serves code that sends through IMessageChannel.
  auto channel = binder.GetInstance<IGameHttpService>();
  channel->SetServiceUrl(binder.GetInstance<AppProperties>()->gameServiceUrl);
  engine::Log::Info("[HTTP] _serviceUrl = " + zub::ObjectUtils::NullSafeToString(channel->serviceUrl()));
}
