/*
 * Moves a focus between buttons by navigation commands and draws a ring around the focused one.
 * While active, each late update gathers the buttons a tap could press, repairs the focus if its
 * button is not among them, and then applies the frame's commands to that same list. A mouse press
 * makes it inactive, and it gathers nothing until the next command. The focus, the covered buttons
 * and the last reachable set carry over between frames.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

constexpr size_t kCoveredMemory = 8;
constexpr float kPulseHz = 1.2f;

// A raycast target kept with its clip, so that many points can be tested without walking the UI
// again. A null button marks a graphic that presses nothing but still covers what lies below it.
struct Hit {
  Graphic* graphic;
  bool clipped;
  Rect clip;
  Button* button;
};

Button* ButtonFor(Graphic& g) {
  for (Transform* t = &g.transform(); t; t = t->parent()) {
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
  }
  return nullptr;
}

// The upright box around the graphic on screen. All four corners are transformed, because once the
// graphic is rotated its min and max corners alone no longer bound it.
Rect WorldBounds(const Graphic& g) {
  const Rect r = g.localRect();
  const Transform& t = g.transform();
  const std::array<Vector2, 4> corners{t.TransformPoint(r.min()), t.TransformPoint({r.xMin(), r.yMax()}),
                                       t.TransformPoint(r.max()), t.TransformPoint({r.xMax(), r.yMin()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::MinMax(lo, hi);
}

Rect Union(const Rect& a, const Rect& b) {
  // An empty rect is left out, as its position would otherwise stretch the result.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect::MinMax({std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin())},
                      {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

// What a tap at `p` would press: the button of the topmost target there.
Button* TopButtonAt(const std::vector<Hit>& hits, Vector2 p) {
  // Searched from the back, where the topmost hits are. The first graphic containing the point
  // decides, even when it has no button.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->graphic->Contains(p)) return it->button;
  }
  return nullptr;
}

void ReadingOrder(std::vector<FocusNavigator::Target>& targets) {
  std::stable_sort(targets.begin(), targets.end(),
                   [](const auto& a, const auto& b) { return a.rect.center().y > b.rect.center().y; });
  // Rows: a button joins the row of the one above when their centres lie within half the
  // smaller of their heights (a full-screen button is a row of its own).
  size_t start = 0;
  while (start < targets.size()) {
    size_t end = start + 1;
    const Rect& first = targets[start].rect;
    while (end < targets.size()) {
      const Rect& next = targets[end].rect;
      // Heights of 100 and 60 give a limit of 30: centres 29 apart share a row, 30 apart do not.
      // The comparison is with the row's first button, not the previous one, so a row cannot creep
      // downwards step by step.
      if (std::fabs(next.center().y - first.center().y) >= std::max(std::min(first.height, next.height), 1.0f) / 2)
        break;
      ++end;
    }
    std::stable_sort(targets.begin() + static_cast<long>(start), targets.begin() + static_cast<long>(end),
                     [](const auto& a, const auto& b) { return a.rect.center().x < b.rect.center().x; });
    start = end;
  }
}

Vector2 DirectionOf(NavCommand command) {
  switch (command) {
    case NavCommand::Up:
      return {0, 1};
    case NavCommand::Down:
      return {0, -1};
    case NavCommand::Left:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

bool IsDirection(NavCommand c) {
  return c == NavCommand::Up || c == NavCommand::Down || c == NavCommand::Left || c == NavCommand::Right;
}

}  // namespace

FocusNavigator* FocusNavigator::Current() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  for (Transform* root : scene->roots()) {
    if (auto* found = root->gameObject().GetComponentInChildren<FocusNavigator>(true)) return found;
  }
  return nullptr;
}

Button* FocusNavigator::focused() const { return _focus.get(); }

void FocusNavigator::OnDisable() {
  _ring.Hide();
  _active = false;
}

std::vector<FocusNavigator::Target> FocusNavigator::Reachable() {
  std::vector<Target> targets;
  Scene* scene = Scene::Current();
  if (!scene) return targets;
  std::vector<Hit> hits;
  UiWalker::Walk(*scene, [&](GameObject& object, const UiState& state) {
    if (!state.blocksRaycasts) return;
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* g : graphics) {
      if (g->enabled() && g->raycastTarget()) hits.push_back({g, state.clipped, state.clip, ButtonFor(*g)});
    }
  });
  const Vector2 size = Canvas::screenSize();
  const Rect screen{0, 0, size.x, size.y};
  // Unreachable buttons are skipped only here and not during the walk, since their graphics must
  // stay in hits to cover others.
  for (const Hit& h : hits) {
    if (!h.button || !h.button->IsInteractable()) continue;
    Rect bounds = WorldBounds(*h.graphic);
    if (h.clipped) bounds = Rect::Intersect(bounds, h.clip);
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.button == h.button; });
    if (it == targets.end()) {
      targets.push_back({h.button, bounds});
    } else {
      // A button with several graphics stays one target, with a rect around them all.
      it->rect = Union(it->rect, bounds);
    }
  }
  std::erase_if(targets, [&](const Target& t) {
    const Rect r = Rect::Intersect(t.rect, screen);
    if (r.Empty()) return true;
    // Probes the centre and four points around it; one that presses the button is enough. A 100 x
    // 40 rect at the origin is probed at (50, 20), (25, 10), (75, 10), (25, 30) and (75, 30).
    for (Vector2 share : {Vector2{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
      if (TopButtonAt(hits, {r.x + r.width * share.x, r.y + r.height * share.y}) == t.button) return false;
    }
    return true;
  });
  ReadingOrder(targets);
  return targets;
}

Button* FocusNavigator::Choose(const std::vector<Target>& among) const {
  if (among.empty()) return nullptr;
  if (_chooser) {
    std::vector<Button*> buttons;
    for (const Target& t : among) buttons.push_back(t.button);
    // The chooser's answer counts only if it is one of the offered buttons; otherwise the first in
    // reading order is taken.
    if (Button* chosen = _chooser(buttons);
        chosen && std::find(buttons.begin(), buttons.end(), chosen) != buttons.end())
      return chosen;
  }
  return among.front().button;
}

void FocusNavigator::Refocus(const std::vector<Target>& now) {
  auto reachable = [&](const Button* b) {
    return std::any_of(now.begin(), now.end(), [b](const Target& t) { return t.button == b; });
  };
  // Compared with the previous set before that set is replaced below; the other way round nothing
  // would ever count as new.
  std::vector<Target> appeared;
  for (const Target& t : now) {
    if (!_lastReachable.contains(t.button->gameObject().handle())) appeared.push_back(t);
  }
  _lastReachable.clear();
  for (const Target& t : now) _lastReachable.insert(t.button->gameObject().handle());

  Button* current = _focus.get();
  if (current && reachable(current)) return;
  // Still there but covered: it gets the focus back when whatever covers it goes.
  if (current && current->isActiveAndEnabled()) {
    // Erased before it is added, so a button is listed once and the most recently covered one is
    // last. Beyond eight the oldest is forgotten.
    std::erase(_covered, _focus);
    _covered.push_back(_focus);
    if (_covered.size() > kCoveredMemory) _covered.erase(_covered.begin());
  }
  std::erase_if(_covered, [](const Ref<Button>& b) { return !b; });
  _focus = Ref<Button>();
  for (auto it = _covered.rbegin(); it != _covered.rend(); ++it) {
    if (reachable(it->get())) {
      _focus = *it;
      // Converts the reverse iterator to a forward one on the same element. The erase invalidates
      // the loop's iterators, so the return must follow at once.
      _covered.erase(std::next(it).base());
      return;
    }
  }
  // Buttons that just appeared go first, so a newly opened screen gets the focus. With none
  // reachable the focus stays empty.
  if (Button* chosen = Choose(appeared.empty() ? now : appeared)) _focus = chosen->RefTo(chosen);
}

void FocusNavigator::Move(NavCommand command, const std::vector<Target>& now) {
  if (now.empty()) return;
  auto at = std::find_if(now.begin(), now.end(), [&](const Target& t) { return t.button == _focus.get(); });
  if (at == now.end()) {
    _focus = now.front().button->RefTo(now.front().button);
    return;
  }
  const auto n = static_cast<long>(now.size());
  const long i = at - now.begin();
  const Target* next = nullptr;
  if (command == NavCommand::Next) {
    next = &now[static_cast<size_t>((i + 1) % n)];
  } else if (command == NavCommand::Previous) {
    // Adding n keeps the remainder from going negative: from index 0 of 5, (0 + 5 - 1) % 5 = 4,
    // the last button.
    next = &now[static_cast<size_t>((i + n - 1) % n)];
  } else {
    // The nearest button that way, preferring those straight ahead to those off to a side.
    const Vector2 d = DirectionOf(command), from = at->rect.center();
    float best = std::numeric_limits<float>::max();
    for (const Target& t : now) {
      if (t.button == at->button) continue;
      const Vector2 v = t.rect.center() - from;
      const float along = v.x * d.x + v.y * d.y;
      // Drops buttons that lie behind, level or no more than one pixel ahead.
      if (along <= 1) continue;
      const float aside = std::fabs(v.x * d.y - v.y * d.x);
      // Distance to the side counts double: a button 100 ahead and 50 aside scores 200 and loses
      // to one 180 straight ahead.
      if (const float score = along + 2 * aside; score < best) {
        best = score;
        next = &t;
      }
    }
  }
  // With no button that way the focus stays put; only Next and Previous wrap around.
  if (next) _focus = next->button->RefTo(next->button);
}

void FocusNavigator::LateUpdate() {
  if (Input::GetMouseButtonDown(0)) _active = false;
  std::vector<NavCommand> commands;
  for (NavCommand c : Input::navigation()) {
    if (c == NavCommand::Back || c == NavCommand::ToggleFullscreen) continue;
    if (IsDirection(c) && Input::steeringClaimed()) continue;
    commands.push_back(c);
  }
  if (!_active && commands.empty()) {
    _ring.Hide();
    // Forgotten while inactive, so on the next activation every reachable button counts as newly
    // appeared.
    _lastReachable.clear();
    return;
  }
  const std::vector<Target> now = Reachable();
  auto first = commands.begin();
  if (!_active) {
    _active = true;  // the first press only shows where the focus is
    // There is at least one command here, as the inactive case without any has returned above.
    ++first;
  }
  // Must come before the commands, so that Move and Submit start from a button that can be reached
  // now.
  Refocus(now);
  for (auto it = first; it != commands.end(); ++it) {
    if (*it == NavCommand::Submit) {
      if (Button* button = _focus.get()) {
        _ring.Hide();
        button->Click();  // the screens may change at once; the ring follows next frame
        // Later commands of this frame are dropped: the targets in now are plain pointers, which
        // the click may have left stale.
        return;
      }
      continue;
    }
    Move(*it, now);
  }
  auto at = std::find_if(now.begin(), now.end(), [&](const Target& t) { return t.button == _focus.get(); });
  if (at == now.end()) {
    _ring.Hide();
    return;
  }
  // The value passed to the ring swings between 0.6 and 1.0, and one pulse takes 1 / 1.2, about
  // 0.83 seconds.
  const float wave = std::sin(Time::unscaledTime() * kPulseHz * 6.2831853f);
  _ring.Show(at->rect, 0.8f + 0.2f * wave);
}

}  // namespace engine
