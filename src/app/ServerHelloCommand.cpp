/*
 * Listens for the server's answer, then sends a hello with the app's version and platform, using
 * empty text for missing values. Inject must have filled the three pointers before Execute runs.
 */
#include "app/ServerHelloCommand.h"

#include "app/ServerHello.h"
#include "env/AppProperties.h"
#include "net/IMessageDispatcher.h"
#include "net/SimpleMessageSender.h"

void ServerHelloCommand::Inject(zub::Injector& in) {
  _sender = in.Get<SimpleMessageSender>();
  _messages = in.Get<IMessageDispatcher>();
  _properties = in.Get<AppProperties>();
}

void ServerHelloCommand::Execute() {
  // Registered before sending so that no answer is missed; it captures only the tag, not this
  // command.
  _messages->AddListener("hello_ack", [tag = logTag()](const zub::IEvent& event) {
    const auto* ack = event.DataAs<ServerHello>();
    engine::Log::Info("[" + tag + "] hello_ack dispatched: " + (ack ? ack->ToString() : std::string("no data")));
  });
  ServerHello hello;
  hello.version = _properties->versionName.value_or("");
  hello.platform = _properties->runtimePlatform.value_or("");
  _sender->SendMessage(hello);
  LogInfo("hello sent to " + _properties->gameServiceUrl.value_or(""));
}
