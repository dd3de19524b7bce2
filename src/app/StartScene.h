#pragma once
// The first scene: the objects the game relies on, then the application itself.
//
//   App              AppContextView: creates and starts the application context
//   Canvas           the UI canvas
//     Root           the popup root, stretched over the design area; screens are
//                    parented under "Canvas/Root"
//     DemoAds        the demo ads panel, over the screens (hidden)
//   Engine           the scene services that configurations bind as scene objects
//   Navigation       keys and pads on the screens: the focus ring and the back key
//
// Canvas and Engine are root objects of their own so that they are found by path from the
// scene's roots, and they exist before App's component wakes: start-up already looks up
// scene objects (the audio manager is initialised when the start screen opens).

namespace engine {
class GameObject;
}

class StartScene {
 public:
  static constexpr const char* kAppName = "App";
  static constexpr const char* kCanvasName = "Canvas";
  static constexpr const char* kPopupRootName = "Root";
  static constexpr const char* kEngineName = "Engine";
  static constexpr const char* kNavigationName = "Navigation";

  // Builds the scene into the current engine and runs the start-up before it returns.
  // Start-up errors propagate; whatever was built stays in the scene. Returns App.
  static engine::GameObject* Build();
};
