/*
 * Captures log lines into a bounded list and draws them in an ImGui panel that can also send typed
 * commands to subscribers. Awake subscribes to the log and adds the panel and toggle key to the
 * GUI layer; OnDestroy undoes both. Lines enter through HandleLog on the writing thread and are
 * read by drawing code under the message lock. Button and command actions found during a pass are
 * queued and run once its windows are closed. The registered console, the show flag and the
 * subscribers belong to the engine's services, not to a component.
 */
#include "dev/DebugLogView.h"

#include <imgui.h>

#include <algorithm>
#include <ctime>
#include <exception>

#include "engine/gui/ImGuiLayer.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"

namespace {

// Ids count up from 1 and are not reused after a removal. The map is ordered by id, which is what
// makes callbacks run in the order they subscribed.
struct Subscribers {
  std::map<int, DebugLogView::GmCommandCallback> callbacks;
  int nextId = 1;
};

// The console of one run, kept with its engine (engine/Engine.h).
struct ConsoleState {
  engine::Ref<DebugLogView> registered;
  // Remembered here as well as in the component, so a console that wakes later starts with the
  // value set before it existed.
  bool showLog = true;
  Subscribers gmCommandReceived;
};

ConsoleState& Console() { return engine::Services::Require("DebugLogView").Get<ConsoleState>(); }

Subscribers& GmCommandReceived() { return Console().gmCommandReceived; }

// Log levels never map to Exception or Assert; those kinds come only from direct calls to
// HandleLog.
LogType TypeOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning:
      return LogType::Warning;
    case engine::LogLevel::Error:
      return LogType::Error;
    case engine::LogLevel::Debug:
    case engine::LogLevel::Info:
      break;
  }
  return LogType::Log;
}

std::string LongTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

ImVec4 ColourOf(LogType type) {
  switch (type) {
    case LogType::Exception:
      return {1.0f, 0.33f, 0.33f, 1};
    case LogType::Error:
      // A light blue: the dark blue of old consoles cannot be read on the dark panel.
      return {0.45f, 0.62f, 1.0f, 1};
    case LogType::Warning:
      return {1.0f, 0.9f, 0.25f, 1};
    // Log and Assert lines share white.
    default:
      return {1, 1, 1, 1};
  }
}

// Keeps the field to kMaxGmCodeChars characters (not bytes).
int LimitChars(ImGuiInputTextCallbackData* data) {
  int chars = 0;
  for (int i = 0; i < data->BufTextLen; ++i) {
    // Bytes 0x80 to 0xBF continue a UTF-8 character and are not counted, so "é", two bytes long,
    // counts once. The cut thus falls on a character's first byte: with 26 ASCII letters the count
    // reaches 26 at i = 25 and one byte is deleted.
    if ((static_cast<unsigned char>(data->Buf[i]) & 0xC0) == 0x80) continue;
    if (++chars > DebugLogView::kMaxGmCodeChars) {
      data->DeleteChars(i, data->BufTextLen - i);
      break;
    }
  }
  return 0;
}

// Shared by the switch and the panel. Both are placed anew in each pass, so the user cannot move
// or resize them; scrolling is left to the list inside the panel.
constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

}  // namespace

DebugLogView* DebugLogView::Instance() {
  if (DebugLogView* registered = Console().registered.get()) return registered;
  engine::GameObject* logger = engine::GameObject::Find(kLoggerPath);
  return logger ? logger->GetComponent<DebugLogView>() : nullptr;
}

DebugLogView* DebugLogView::Initialize(bool showLog) {
  DebugLogView* console = nullptr;
  if (engine::GameObject* logger = engine::GameObject::Find(kLoggerPath))
    console = logger->GetComponent<DebugLogView>();
  // A console already in the scene is kept with its own FollowNewLine; only a new one has it
  // switched on.
  if (!console) {
    engine::GameObject* parent = engine::GameObject::Find(kEngineName);
    if (!parent) parent = engine::GameObject::Create(kEngineName);
    engine::GameObject* logger = engine::GameObject::Create(kLoggerName, &parent->transform());
    console = logger->AddComponent<DebugLogView>();
    // This console's scene data: the list follows new lines.
    console->FollowNewLine = true;
  }
  // Registration comes before ShowLog, which passes the flag on only to the registered console.
  Console().registered = console->RefTo(console);
  ShowLog(showLog);
  return console;
}

bool DebugLogView::ShowLog() { return Console().showLog; }

void DebugLogView::ShowLog(bool value) {
  ConsoleState& state = Console();
  state.showLog = value;
  if (DebugLogView* console = state.registered.get()) console->IsShowLog = value;
}

int DebugLogView::AddGmCommandReceived(GmCommandCallback callback) {
  Subscribers& subscribers = GmCommandReceived();
  const int id = subscribers.nextId++;
  subscribers.callbacks.emplace(id, std::move(callback));
  return id;
}

void DebugLogView::RemoveGmCommandReceived(int id) { GmCommandReceived().callbacks.erase(id); }

// Runs a copy of the subscriber map, so one removed by an earlier callback still gets this
// command, and one added during the run waits for the next.
void DebugLogView::CallCommandCallback(const std::string& input) {
  // A subscriber may unsubscribe (or subscribe another) while it runs.
  const std::map<int, GmCommandCallback> callbacks = GmCommandReceived().callbacks;
  for (const auto& [id, callback] : callbacks) {
    try {
      callback(input);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[DebugLogView] GM code failed: ") + e.what());
    }
  }
}

void DebugLogView::Awake() {
  postion = {10, 30, 450, engine::Canvas::screenSize().y - 40};
  scrollPosition = {postion.x + 5, postion.y + 75};
  // The feed calls from the writing thread and may still be calling while the console
  // goes: the link is cut under its own lock before the console is gone.
  _feed = std::make_shared<Feed>();
  _feed->view = this;
  // The lambda shares ownership of the feed, so its mutex outlives the console for as long as the
  // subscription holds the lambda.
  _logSubscription = engine::Log::Subscribe([feed = _feed](const engine::LogMessage& message) {
    std::lock_guard lock(feed->mutex);
    if (feed->view) feed->view->HandleLog(message.text, {}, TypeOf(message.level));
  });
  IsShowLog = Console().showLog;

  // The GUI layer gets a Ref instead of a raw pointer, so a call that comes after the console is
  // gone does nothing.
  const engine::Ref<DebugLogView> self = RefTo(this);
  engine::ImGuiLayer* layer = gameObject().GetComponent<engine::ImGuiLayer>();
  if (!layer) layer = gameObject().AddComponent<engine::ImGuiLayer>();
  _layer = layer->RefTo(layer);
  _panelId = layer->AddPanel([self] {
    if (self) self->Draw();
  });
  layer->SetToggleKeyHandler([self] {
    if (self) self->TogglePanel();
  });
}

void DebugLogView::OnDestroy() {
  if (_feed) {
    std::lock_guard lock(_feed->mutex);
    // Taking the lock waits for a HandleLog in progress to finish; later calls find null and drop
    // their line.
    _feed->view = nullptr;
  }
  if (_logSubscription) engine::Log::Unsubscribe(_logSubscription);
  _logSubscription = 0;
  if (engine::ImGuiLayer* layer = _layer.get()) {
    layer->RemovePanel(_panelId);
    layer->SetToggleKeyHandler(nullptr);
  }
}

void DebugLogView::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
  if (!IsShowLog) return;
  LogInfo info{logString, stackTrace, type, 0};
  // The list draws only logString, so an exception's stack is folded into it, as in
  // "[12:34:56]text", a line break, then the stack. Other kinds keep their stack trace undrawn.
  if (type == LogType::Exception) info.logString = "[" + LongTime() + "]" + logString + "\n" + stackTrace;
  std::lock_guard lock(_mutex);
  _messages.push_back(std::move(info));
  // Counts kept lines even after old ones are popped; FeedGlyphs relies on the difference from
  // _fed.
  ++_logged;
  while (static_cast<int>(_messages.size()) > MaxMessage) _messages.pop_front();
  if (FollowNewLine) {
    scrollPosition = {0, contentHeight};
    _scrollToEnd = true;
  }
}

bool DebugLogView::Passes(const LogInfo& info) const {
  switch (info.logType) {
    case LogType::Log:
      return toggle_info;
    case LogType::Warning:
      return toggle_warn;
    case LogType::Error:
      return toggle_error;
    case LogType::Exception:
      return toggle_exception;
    case LogType::Assert:
      return true;
  }
  return true;
}

// Returns a copy taken under the lock, so callers can go through it while other threads keep
// logging.
std::vector<LogInfo> DebugLogView::Messages() const {
  std::lock_guard lock(_mutex);
  return {_messages.begin(), _messages.end()};
}

std::vector<LogInfo> DebugLogView::VisibleMessages() const {
  std::vector<LogInfo> visible;
  for (LogInfo& info : Messages()) {
    if (Passes(info)) visible.push_back(std::move(info));
  }
  return visible;
}

void DebugLogView::AddToolButton(std::string label, std::function<void()> onClick) {
  _tools.emplace_back(std::move(label), std::move(onClick));
}

void DebugLogView::TogglePanel() {
  toggle_on = !toggle_on;
  // Opening asks the next pass to focus the command field; closing withdraws a request not yet
  // served.
  _focusField = toggle_on;
}

// The font learns the ideographs of new lines only while the panel shows them: adding
// glyphs rebuilds the font, a stall a closed console has no reason to cause in play.
void DebugLogView::FeedGlyphs() {
  engine::ImGuiLayer* layer = _layer.get();
  if (!layer) return;
  std::lock_guard lock(_mutex);
  // Lines logged since the last feed, capped at those still held. With 43 logged, 40 fed and 50
  // held, the last 3 are fed; with 120 logged and 40 fed, 80 are new but only the 50 held remain.
  const auto fresh = static_cast<size_t>(std::min<int64_t>(_logged - _fed, static_cast<int64_t>(_messages.size())));
  for (size_t i = _messages.size() - fresh; i < _messages.size(); ++i) layer->AddGlyphs(_messages[i].logString);
  _fed = _logged;
}

void DebugLogView::Draw() {
  if (!IsShowLog) return;
  engine::ImGuiLayer* layer = _layer.get();
  const float s = layer ? layer->scale() : 1;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Recomputed in each pass to follow the window. At scale 1 on a display 1080 high the panel
  // starts at 30 and is 1040 high, ending 10 above the bottom edge.
  postion = {10 * s, 30 * s, 450 * s, display.y - 40 * s};

  // Whatever the buttons do runs after the pass, outside the message lock: a command logs.
  std::vector<std::function<void()>> after;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 4 * s);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6 * s, 4 * s));
  DrawSwitch(s, after);
  if (toggle_on) {
    FeedGlyphs();
    DrawPanel(s, after);
  }
  // Must match the three pushes above, and comes before the queued calls so that they run with the
  // style restored.
  ImGui::PopStyleVar(3);
  for (auto& call : after) call();
}

void DebugLogView::DrawSwitch(float s, std::vector<std::function<void()>>& after) {
  const engine::Rect& p = postion;
  // The switch's box is 95 wide, or what its label needs in this font.
  const float switchWidth = std::max(95 * s, ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
                                                 ImGui::CalcTextSize("ShowLog").x + 8 * s);
  // Each tool takes 100 units. With a 95 wide switch, two tools at scale 1 make 295: buttons 95
  // wide at 100 and 200, the last ending at the edge.
  const float width = switchWidth + (toggle_on ? static_cast<float>(_tools.size()) * 100 * s : 0);
  ImGui::SetNextWindowPos(ImVec2(p.x, p.y - 30 * s));
  ImGui::SetNextWindowSize(ImVec2(width, 30 * s));
  ImGui::SetNextWindowBgAlpha(0.7f);
  if (ImGui::Begin("##DebugLogSwitch", nullptr, kFixedWindow)) {
    ImGui::SetCursorPos(ImVec2(2 * s, (30 * s - ImGui::GetFrameHeight()) / 2));
    if (ImGui::Checkbox("ShowLog", &toggle_on)) _focusField = toggle_on;
    if (toggle_on) {
      for (size_t i = 0; i < _tools.size(); ++i) {
        ImGui::SetCursorPos(ImVec2(switchWidth + (5 + 100 * static_cast<float>(i)) * s, 2 * s));
        if (ImGui::Button(_tools[i].first.c_str(), ImVec2(95 * s, 26 * s))) after.push_back(_tools[i].second);
      }
    }
  }
  // ImGui requires End after Begin even when Begin returned false, so it stays outside the
  // condition.
  ImGui::End();
}

void DebugLogView::DrawPanel(float s, std::vector<std::function<void()>>& after) {
  const engine::Rect& p = postion;
  ImGui::SetNextWindowPos(ImVec2(p.x, p.y));
  ImGui::SetNextWindowSize(ImVec2(p.width, p.height));
  ImGui::SetNextWindowBgAlpha(0.78f);
  if (ImGui::Begin("##DebugLogPanel", nullptr, kFixedWindow)) {
    const ImVec2 origin = ImGui::GetWindowPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(ImVec2(origin.x + 5 * s, origin.y + 5 * s),
                        ImVec2(origin.x + p.width - 5 * s, origin.y + 35 * s), ImGui::GetColorU32(ImGuiCol_FrameBg),
                        3 * s);

    // Centres the checkboxes in the bar drawn from 5 to 35: at scale 1 with a frame 20 high this
    // gives 10, so they span 10 to 30.
    const float filterY = 10 * s + (30 * s - ImGui::GetFrameHeight()) / 2 - 5 * s;
    ImGui::SetCursorPos(ImVec2(30 * s, filterY));
    ImGui::Checkbox("Info", &toggle_info);
    ImGui::SetCursorPos(ImVec2(130 * s, filterY));
    ImGui::Checkbox("Warn", &toggle_warn);
    ImGui::SetCursorPos(ImVec2(230 * s, filterY));
    ImGui::Checkbox("Error", &toggle_error);
    ImGui::SetCursorPos(ImVec2(330 * s, filterY));
    ImGui::Checkbox("Exception", &toggle_exception);

    // The placeholder goes as soon as the pointer goes down anywhere, so a Send pressed on
    // it finds the field empty when the button acts, on release.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && gmCode == defaultGmCode) gmCode.clear();

    ImGui::SetCursorPos(ImVec2(355 * s, 40 * s));
    if (ImGui::Button("Send", ImVec2(90 * s, 30 * s)) && !gmCode.empty()) {
      // The text is copied into the call, because the field below may change gmCode before the
      // queue runs.
      after.push_back([code = gmCode] { CallCommandCallback(code); });
    }

    ImGui::SetCursorPos(ImVec2(5 * s, 40 * s + (30 * s - ImGui::GetFrameHeight()) / 2));
    // At scale 1 the field runs from 5 to 345, leaving 10 before Send at 355.
    ImGui::SetNextItemWidth(p.width - 110 * s);
    if (_focusField) {
      ImGui::SetKeyboardFocusHere();
      if (gmCode == defaultGmCode) gmCode.clear();
      _focusField = false;
    }
    // Room for 25 characters of up to four UTF-8 bytes each, plus the terminator. The copy stops
    // at 100 bytes and the array starts zeroed, so the text always ends in a null.
    char buffer[4 * kMaxGmCodeChars + 1] = {};
    gmCode.copy(buffer, sizeof buffer - 1);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.3f, 1.0f, 0.35f, 1));
    const bool entered =
        ImGui::InputText("##GmCode", buffer, sizeof buffer,
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit, LimitChars);
    ImGui::PopStyleColor();
    gmCode = buffer;
    if (entered) {
      if (!gmCode.empty()) after.push_back([code = gmCode] { CallCommandCallback(code); });
      // Offset -1 means the widget just submitted, so the field takes the keyboard back after
      // Enter; its text is kept.
      ImGui::SetKeyboardFocusHere(-1);
    }

    ImGui::SetCursorPos(ImVec2(5 * s, 75 * s));
    DrawMessages(s, p.width - 10 * s, p.height - 80 * s);
  }
  ImGui::End();
}

void DebugLogView::DrawMessages(float s, float width, float height) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0.25f));
  if (ImGui::BeginChild("##DebugLogList", ImVec2(width, height), false, ImGuiWindowFlags_None)) {
    const float wrap = ImGui::GetContentRegionAvail().x - 4 * s;
    float drawn = 0;
    // Held while the whole list is drawn. Nothing in this scope may log, since HandleLog would
    // lock the same non-recursive mutex on this thread.
    std::lock_guard lock(_mutex);
    // Wrapped heights depend on the scale, so a change resets them to 0, which marks a line as
    // unmeasured. Otherwise each height is measured once, when its line first passes the filters.
    if (_measuredScale != s) {
      for (LogInfo& info : _messages) info.height = 0;
      _measuredScale = s;
    }
    for (LogInfo& info : _messages) {
      if (!Passes(info)) continue;
      if (info.height == 0) info.height = ImGui::CalcTextSize(info.logString.c_str(), nullptr, false, wrap).y;
      // Lines are placed by their summed heights, so a filtered-out line leaves no gap.
      ImGui::SetCursorPos(ImVec2(2 * s, drawn));
      ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(info.logType));
      ImGui::PushTextWrapPos(2 * s + wrap);
      ImGui::TextUnformatted(info.logString.c_str());
      ImGui::PopTextWrapPos();
      ImGui::PopStyleColor();
      drawn += info.height + 2 * s;
    }
    contentHeight = drawn;
    if (_scrollToEnd) {
      // Must follow the loop: it scrolls to the current cursor position, now after the last line,
      // and 1.0 aligns that with the bottom of the view.
      ImGui::SetScrollHereY(1.0f);
      _scrollToEnd = false;
    }
    scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  }
  // Like End, EndChild is needed whatever BeginChild returned.
  ImGui::EndChild();
  ImGui::PopStyleColor();
}
