#pragma once
// The on-screen developer console: the last MaxMessage log messages from every thread in a
// filterable, scrolling list, and a field for a GM code (a command line) that Send hands to
// every subscriber of GmCommandReceived (the command shell).
//
// Drawn with Dear ImGui through the engine's GUI layer. The layout is the console's classic
// one in pixels of a reference screen, scaled to the window: a "ShowLog" switch in the top
// left corner opens the panel (as do the back-quote key and F1), whose header holds the four
// kind filters, then the field with Send, then the list.
//
// Messages arriving while IsShowLog is false are dropped. Capture is safe from any thread;
// drawing, the command event and the tool buttons run on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "dev/LogInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class ImGuiLayer;
}

class DebugLogView : public engine::Component {
 public:
  using GmCommandCallback = std::function<void(const std::string&)>;

  static constexpr const char* kLoggerPath = "Engine/Logger";
  static constexpr const char* kEngineName = "Engine";
  static constexpr const char* kLoggerName = "Logger";

  // The registered console, else the console at "Engine/Logger"; null when there is none.
  static DebugLogView* Instance();
  // Finds or creates "Engine/Logger" with a console (following new lines), registers it and
  // sets ShowLog. Returns the console.
  static DebugLogView* Initialize(bool showLog);
  static bool ShowLog();
  static void ShowLog(bool value);

  // GmCommandReceived: subscribers get every command line sent, in the order they
  // subscribed. A subscriber that throws is logged; the others still run.
  static int AddGmCommandReceived(GmCommandCallback callback);
  static void RemoveGmCommandReceived(int id);
  static void CallCommandCallback(const std::string& input);

  void Awake() override;
  void OnDestroy() override;

  void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);
  // One GUI pass; called by the GUI layer inside its frame.
  void Draw();
  // A button beside the switch while the panel is open (the cheat panel's, for one).
  void AddToolButton(std::string label, std::function<void()> onClick);
  // Opens or closes the panel, as the switch does.
  void TogglePanel();

  // Whether a message passes the kind filters (an Assert always does).
  bool Passes(const LogInfo& info) const;
  std::vector<LogInfo> Messages() const;
  std::vector<LogInfo> VisibleMessages() const;

  int MaxMessage = 50;
  bool IsShowLog = true;
  bool FollowNewLine = false;
  std::string defaultGmCode = "Enter GM Code";
  engine::Rect postion;
  std::string gmCode = defaultGmCode;
  bool toggle_info = true;
  bool toggle_exception = true;
  bool toggle_warn = true;
  bool toggle_error = true;
  bool toggle_on = false;
  engine::Vector2 scrollPosition;
  float contentHeight = 0;

  static constexpr int kMaxGmCodeChars = 25;

 private:
  void FeedGlyphs();
  void DrawSwitch(float s, std::vector<std::function<void()>>& after);
  void DrawPanel(float s, std::vector<std::function<void()>>& after);
  void DrawMessages(float s, float width, float height);

  struct Feed {
    std::mutex mutex;
    DebugLogView* view = nullptr;
  };

  std::shared_ptr<Feed> _feed;
  mutable std::mutex _mutex;  // messages, scrollPosition and the follow request
  std::deque<LogInfo> _messages;
  int64_t _logged = 0, _fed = 0;  // lines ever kept, and those whose glyphs the font was given
  bool _scrollToEnd = false;
  float _measuredScale = 0;
  int _logSubscription = 0;
  int _panelId = 0;
  bool _focusField = false;
  engine::Ref<engine::ImGuiLayer> _layer;
  std::vector<std::pair<std::string, std::function<void()>>> _tools;
};
