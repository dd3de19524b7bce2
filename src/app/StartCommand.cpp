/*
 * Dispatches the start-up events in a fixed order: initialisation, then SDK setup, and the start
 * screen last.
 */
#include "app/StartCommand.h"

#include "core/AppEventType.h"
#include "engine/log/Log.h"

void StartCommand::Execute() {
  engine::Log::Info("[Start] StartCommand Execute start");
  contextDispatcher->Dispatch(AppEventType::InitializeCommand);
  contextDispatcher->Dispatch(AppEventType::SdkCommandSetup);
  contextDispatcher->Dispatch(AppEventType::StartViewOpen);
  engine::Log::Info("[Start] StartCommand Execute end");
}
