#include "app/EventTrace.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "ads/AdsEventType.h"
#include "ads/EventSource.h"
#include "core/AppEventType.h"
#include "defs/AlienDef.h"
#include "defs/AlienGroupDef.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/AlienAdType.h"
#include "game/PropIdEnum.h"
#include "util/TypeName.h"
#include "zub/Context.h"

namespace {

constexpr int kLinesPerFlush = 100;
constexpr std::size_t kBufferSize = 64 * 1024;

using Formatter = std::function<std::string(const std::any&)>;

struct TraceState {
  std::vector<char> buffer = std::vector<char>(kBufferSize);
  std::ofstream out;
  std::string path;
  std::weak_ptr<zub::EventDispatcher> dispatcher;
  int unflushed = 0;
  // Set by the first write that failed (a full disk); kept until the next Open.
  bool failed = false;

  void CheckWritten() {
    if (failed || out.good()) return;
    failed = true;
    // Once (the log's error level reaches stderr in every run): the run goes on and fails at its end.
    engine::Log::Error("[EventTrace] cannot write the event trace " + path + ": " + std::strerror(errno));
  }

  // The stream flushes as it closes, at exit too.
  ~TraceState() { Detach(); }

  void Detach() {
    if (auto attached = dispatcher.lock()) attached->SetDispatchObserver(nullptr);
    dispatcher.reset();
  }
};

// Each run traces its own dispatcher into its own file.
TraceState& State() { return engine::Services::Require("EventTrace").Get<TraceState>(); }

// How types are written is the same for every run, so the table is shared, behind a lock.
struct FormatterTable {
  std::mutex mutex;
  std::unordered_map<std::type_index, Formatter> formatters;
};

FormatterTable& Formatters() {
  static FormatterTable table;
  return table;
}

}  // namespace

void EventTrace::RegisterFormatter(std::type_index type, Formatter formatter) {
  FormatterTable& table = Formatters();
  std::lock_guard lock(table.mutex);
  table.formatters[type] = std::move(formatter);
}

std::string EventTrace::DataToJson(const std::any& data) {
  if (!data.has_value()) return "null";
  static const bool defaultsRegistered = [] {
    RegisterDataType<bool>();
    RegisterDataType<short>();
    RegisterDataType<unsigned short>();
    RegisterDataType<int>();
    RegisterDataType<unsigned>();
    RegisterDataType<long>();
    RegisterDataType<unsigned long>();
    RegisterDataType<long long>();
    RegisterDataType<unsigned long long>();
    RegisterDataType<float>();
    RegisterDataType<double>();
    RegisterDataType<std::string>();
    RegisterDataType<std::string_view>();
    RegisterDataType<const char*>();
    RegisterDataType<std::pair<int, int>>();
    RegisterDataType<std::pair<int, bool>>();
    RegisterDataType<AppEventType>();
    RegisterDataType<EventSource>();
    RegisterDataType<AdsEventType>();
    // The records and enums the game's own events carry.
    RegisterDataType<AlienDef>();
    RegisterDataType<AlienGroupDef>();
    RegisterDataType<AlienAdType>();
    RegisterDataType<PropIdEnum>();
    return true;
  }();
  (void)defaultsRegistered;
  Formatter formatter;
  {
    FormatterTable& table = Formatters();
    std::lock_guard lock(table.mutex);
    auto it = table.formatters.find(data.type());
    if (it != table.formatters.end()) formatter = it->second;
  }
  if (!formatter) return Quote("<" + zub::ShortTypeName(data.type()) + ">");
  return formatter(data);
}

std::string EventTrace::NumberToJson(float value) { return NumberText(fmt::format("{}", value), std::isfinite(value)); }

std::string EventTrace::NumberToJson(double value) {
  return NumberText(fmt::format("{}", value), std::isfinite(value));
}

std::string EventTrace::NumberText(const std::string& text, bool finite) {
  // A number that holds a secret's digits becomes the masked text, still valid JSON.
  if (!finite || engine::Log::Mask(text) != text) return Quote(text);
  return text;
}

std::string EventTrace::Quote(std::string_view text) {
  // Masked before escaping, so a secret with a quote, a backslash or a control character
  // in it is found whole. Replacing broken UTF-8 keeps one odd log text from making the
  // whole line unreadable.
  return nlohmann::json(engine::Log::Mask(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string EventTrace::FormatLine(std::int64_t frame, float seconds, const zub::EventKey& key, const std::any& data) {
  return fmt::format(R"({{"frame": {}, "t": {:.3f}, "key": {}, "data": {}}})", frame, seconds, Quote(key.Name()),
                     DataToJson(data));
}

bool EventTrace::Open(const std::string& path) {
  Close();
  auto& state = State();
  state.out = std::ofstream();
  state.out.rdbuf()->pubsetbuf(state.buffer.data(), static_cast<std::streamsize>(state.buffer.size()));
  state.out.open(path, std::ios::out | std::ios::trunc);
  state.path = path;
  state.failed = false;
  if (!state.out) {
    engine::Log::Error("[EventTrace] cannot write " + path);
    return false;
  }
  state.unflushed = 0;
  if (zub::Context* root = zub::Context::Root()) AttachTo(root->GetContextDispatcher());
  return true;
}

bool EventTrace::Close() {
  auto& state = State();
  state.Detach();
  if (state.out.is_open()) {
    state.out.flush();
    state.CheckWritten();
    state.out.close();
    state.CheckWritten();
  }
  state.unflushed = 0;
  return !state.failed;
}

bool EventTrace::Failed() { return State().failed; }

bool EventTrace::IsOpen() { return State().out.is_open(); }

void EventTrace::AttachTo(const std::shared_ptr<zub::EventDispatcher>& dispatcher) {
  auto& state = State();
  if (!state.out.is_open() || !dispatcher) return;
  state.Detach();
  state.dispatcher = dispatcher;
  dispatcher->SetDispatchObserver([](const zub::EventKey& key, const std::any& data) { Write(key, data); });
}

void EventTrace::Write(const zub::EventKey& key, const std::any& data) {
  // The framework's own start event is plumbing, not an application event.
  if (key.Is<zub::ContextEvent>()) return;
  auto& state = State();
  if (!state.out.is_open()) return;
  if (state.failed) return;
  state.out << FormatLine(engine::Time::frameCount(), engine::Time::time(), key, data) << '\n';
  if (++state.unflushed >= kLinesPerFlush) {
    state.out.flush();
    state.unflushed = 0;
  }
  state.CheckWritten();
}
