/*
 * Checks the life of scene objects: the order of component hooks, deferred destruction, handles,
 * activation, lookup by path and transforms. Recorder components append "id.Hook" to the shared
 * g_calls as the engine calls them, and tests compare that log with the exact sequence they
 * expect. A typical test builds a small hierarchy, steps the engine, clears the log and then steps
 * again, so that only the frame of interest is compared. Step lengths are chosen against the 0.02
 * s fixed step, as they decide whether FixedUpdate shows up in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Shared by every test in this program, so SetUp empties it; a test that forgets to clear after
// its own setup steps compares those entries too.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : _id(std::move(id)) {}
  void Awake() override { g_calls.push_back(_id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(_id + ".OnEnable"); }
  void Start() override { g_calls.push_back(_id + ".Start"); }
  void Update() override { g_calls.push_back(_id + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(_id + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(_id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(_id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(_id + ".OnDestroy"); }

 private:
  std::string _id;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

TEST_F(SceneTest, FrameRunsHooksInEngineOrderAndHierarchyOrder) {
  auto* root = GameObject::Create("root");
  root->AddComponent<Recorder>("a");
  auto* child = GameObject::Create("child", &root->transform());
  child->AddComponent<Recorder>("b");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_calls.clear();

  // The log must hold no FixedUpdate although a fixed step is due: Start has not run when the
  // fixed steps of this frame would. From the second frame on, FixedUpdate comes ahead of Update.
  engine.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}))
      << "no FixedUpdate before Start";
  g_calls.clear();
  engine.Step(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(SceneTest, FixedStepsFollowAccumulatedTime) {
  auto* o = GameObject::Create("o");
  o->AddComponent<Recorder>("a");
  // A frame of no length gets Start out of the way, so that no fixed step of the measured second
  // is lost to the rule that FixedUpdate waits for Start.
  engine.Step(0.0f);
  g_calls.clear();
  int fixed = 0;
  for (int i = 0; i < 30; ++i) {  // one second at 30 fps
    engine.Step(1.0f / 30);
  }
  for (auto& c : g_calls) fixed += c == "a.FixedUpdate";
  // 1 s / 0.02 s = 50. A frame of 1/30 s holds 1.67 fixed steps, so some frames run one and others
  // two, and the remainder has to carry over between frames.
  EXPECT_EQ(fixed, 50);
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndHandlesReadEmptyAfter) {
  class Killer : public Component {
   public:
    ObjectHandle victim;
    bool victimAliveDuringFrame = false;
    void Update() override {
      // From the second frame on the handle reads empty, so the flag keeps what the first frame
      // recorded.
      if (GameObject* v = victim.Get()) {
        GameObject::Destroy(v);
        // Asked right after Destroy: the handle must still be valid, because teardown waits for
        // the end of the frame.
        victimAliveDuringFrame = victim.IsValid();
      }
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>("v");
  auto* grandchild = GameObject::Create("gc", &victim->transform());
  ObjectHandle victimHandle = victim->handle();
  ObjectHandle childHandle = grandchild->handle();
  auto* killerObj = GameObject::Create("killer");
  auto* killer = killerObj->AddComponent<Killer>();
  killer->victim = victim->handle();
  Ref<Killer> ref = killer->RefTo(killer);

  engine.Step();
  EXPECT_TRUE(killer->victimAliveDuringFrame);
  EXPECT_FALSE(victimHandle.IsValid());
  // The child was never destroyed by name; it goes with its parent.
  EXPECT_FALSE(childHandle.IsValid());
  EXPECT_EQ(victimHandle.Get(), nullptr);
  EXPECT_TRUE(ref.IsValid());
  // The victim updated this frame (it comes first in hierarchy order), then was torn down.
  auto tail = std::vector<std::string>(g_calls.end() - 2, g_calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));

  // A new object reusing the slot must not revive old handles.
  auto* fresh = GameObject::Create("fresh");
  EXPECT_FALSE(victimHandle.IsValid());
  EXPECT_TRUE(fresh->handle().IsValid());
  GameObject::Destroy(killerObj);
  engine.Step();
  EXPECT_FALSE(ref.IsValid());
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(SceneTest, DelayedDestroyWaitsGameTime) {
  auto* o = GameObject::Create("o");
  GameObject::Destroy(o, 0.5f);
  ObjectHandle h = o->handle();
  // 14/30 s is 0.467 s, before the deadline; the next step reaches 0.5 s and the object is gone
  // when it returns.
  for (int i = 0; i < 14; ++i) engine.Step(1.0f / 30);
  EXPECT_TRUE(h.IsValid());
  engine.Step(1.0f / 30);
  EXPECT_FALSE(h.IsValid());
}

TEST_F(SceneTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  class Spawner : public Component {
   public:
    int frames = 0;
    void Update() override {
      if (frames++ == 0) GameObject::Create("spawned")->AddComponent<Recorder>("s");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  engine.Step();
  // Awake and OnEnable run inside AddComponent. LateUpdate is missing too, although that phase of
  // the frame came after the object was made.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  g_calls.clear();
  engine.Step();
  // No FixedUpdate, though more than 0.02 s has built up, since Start runs only in this frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(SceneTest, DeactivationPropagatesAndInactiveObjectsGetNoCalls) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  engine.Step();
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  // The child's own flag is untouched; only the combined state, which takes in its parents, turns
  // false. That is why reactivating the parent brings the child back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  g_calls.clear();
  engine.Step();
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  // Only OnEnable: Awake and Start are not repeated on reactivation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectAwakesWhenActivated) {
  auto* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>("x");
  // Even Awake is held back while the object is inactive; it then runs within SetActive(true),
  // ahead of OnEnable and without a frame.
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(SceneTest, FindByPathAndSiblingOrder) {
  auto* canvas = GameObject::Create("Canvas");
  auto* root = GameObject::Create("Root", &canvas->transform());
  auto* a = GameObject::Create("a", &root->transform());
  auto* b = GameObject::Create("b", &root->transform());
  EXPECT_EQ(GameObject::Find("Canvas/Root"), root);
  EXPECT_EQ(canvas->transform().Find("Root/b"), &b->transform());
  EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  root->SetActive(false);
  // Same path as above, but the search passes over inactive objects.
  EXPECT_EQ(GameObject::Find("Canvas/Root"), nullptr);
}

TEST_F(SceneTest, WorldPositionsComposeScaleRotationAndMirror) {
  auto* parent = GameObject::Create("p");
  parent->transform().SetLocalPosition({100, 50});
  parent->transform().SetLocalScale(2);
  auto* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({10, 0});
  // 100 + 2 * 10 = 120: the parent's scale applies to the child's offset, then its position is
  // added.
  EXPECT_NEAR(child->transform().position().x, 120, 1e-4);
  parent->transform().SetLocalEulerAngles({0, 180, 0});
  // Half a turn about y negates the offset: 100 - 20 = 80.
  EXPECT_NEAR(child->transform().position().x, 80, 1e-3);
  EXPECT_TRUE(child->transform().IsMirrored());
  child->transform().SetPosition({100, 70});
  EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-3);
  // Setting a world position solves back through the parent: (70 - 50) / 2 = 10 in y, and x is 0
  // as it equals the parent's.
  EXPECT_NEAR(child->transform().localPosition().y, 10, 1e-3);
  // The mirroring comes from rotation, so the world scale keeps its positive sign.
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
}

// Switches another component on from its own Update, once armed.
class Enabler : public Component {
 public:
  void Arm(Component* other) { _other = other; }
  void Update() override {
    if (_other) _other->SetEnabled(true);
    // Cleared so that one Arm switches the component on once, and the pointer is not kept past
    // that Update.
    _other = nullptr;
  }

 private:
  Component* _other = nullptr;
};

TEST_F(SceneTest, HooksFollowTheSceneAsItChangesBetweenAndWithinFrames) {
  // Made before "late", so Enabler updates ahead of b in the same frame, which the first check
  // depends on.
  auto* root = GameObject::Create("root");
  auto* enabler = root->AddComponent<Enabler>();
  auto* late = GameObject::Create("late");
  auto* b = late->AddComponent<Recorder>("b");
  // Two steps of 0.01 s make one fixed step. The frames whose logs are compared are the third,
  // fifth and seventh, so no FixedUpdate falls into them.
  engine.Step(0.01f);
  b->SetEnabled(false);
  engine.Step(0.01f);
  g_calls.clear();
  // b was off when the frame began and is switched on by an earlier Update of this frame.
  enabler->Arm(b);
  engine.Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnEnable", "b.Update", "b.LateUpdate"}));

  // After frames with no change, a component added in between is still reached, and an
  // object moved under an inactive one or destroyed is not.
  engine.Step(0.01f);
  auto* c = GameObject::Create("c");
  c->AddComponent<Recorder>("c");
  auto* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  late->transform().SetParent(&hidden->transform());
  g_calls.clear();
  engine.Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  GameObject::Destroy(c);
  engine.Step(0.01f);
  g_calls.clear();
  engine.Step(0.01f);
  EXPECT_TRUE(g_calls.empty());
}

// Uses no frame hook, like the image on each part of an alien's rig.
class Silent : public Component {};

TEST_F(SceneTest, HooksReachComponentsBelowSubtreesThatUseNoHook) {
  // Two branches of hook-less objects, three deep; once a frame has run, the walks pass
  // over them.
  auto* field = GameObject::Create("field");
  // The middle object of each branch, kept so that components can be added beneath it later.
  Transform* leaves[2] = {};
  for (int b = 0; b < 2; ++b) {
    auto* branch = GameObject::Create("branch", &field->transform());
    branch->AddComponent<Silent>();
    auto* mid = GameObject::Create("mid", &branch->transform());
    mid->AddComponent<Silent>();
    for (int i = 0; i < 3; ++i) GameObject::Create("part", &mid->transform())->AddComponent<Silent>();
    leaves[b] = &mid->transform();
  }
  // These frames let the engine see the branches without hooks before any recorder is added, so
  // the additions below have to undo whatever it skips.
  engine.Step(0.02f);
  engine.Step(0.02f);
  g_calls.clear();

  auto* deep = GameObject::Create("deep", leaves[1]);
  deep->AddComponent<Recorder>("deep");
  // Put on an existing part that so far carried only Silent, while "deep" is a new object; both
  // ways of adding a hook must be noticed.
  leaves[0]->GetChild(1)->gameObject().AddComponent<Recorder>("near");
  engine.Step(0.02f);
  engine.Step(0.02f);
  // Awake and Start follow the order of adding, deep before near. Update, LateUpdate and
  // FixedUpdate follow the hierarchy, where near's branch comes first. FixedUpdate appears only in
  // the second frame, after Start.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"deep.Awake", "deep.OnEnable", "near.Awake", "near.OnEnable",
                                               "deep.Start", "near.Start", "near.Update", "deep.Update",
                                               "near.LateUpdate", "deep.LateUpdate", "near.FixedUpdate",
                                               "deep.FixedUpdate", "near.Update", "deep.Update", "near.LateUpdate",
                                               "deep.LateUpdate"}))
      << "in hierarchy order, not the order they were added";

  // Moved to the front of the other branch, then that branch destroyed: it goes with it, and
  // the branch it left still reaches its own.
  deep->transform().SetParent(leaves[0]);
  // SetParent alone would not do: near sits among the parts already there, and deep must come
  // before it for the expected order.
  deep->transform().SetAsFirstSibling();
  g_calls.clear();
  engine.Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"deep.Update", "near.Update", "deep.LateUpdate", "near.LateUpdate"}));
  leaves[1]->GetChild(0)->gameObject().AddComponent<Recorder>("other");
  // Child 0 of the field is the branch above leaves[0], so both deep and near go with it, leaving
  // "other" as the only recorder.
  GameObject::Destroy(&field->transform().GetChild(0)->gameObject());
  engine.Step(0.01f);
  g_calls.clear();
  engine.Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"other.Update", "other.LateUpdate"}));
}

// Hooks overridden out of the scene's sight, and one inherited from a base that has it.
class Private : public Component {
  // Private by the default access of a class. A virtual call made through Component still reaches
  // it, but a test for the member on the type itself would not see it.
  void Update() override { g_calls.push_back("private.Update"); }
};
class Inherits : public Recorder {
 public:
  Inherits() : Recorder("inherits") {}
};

TEST_F(SceneTest, HooksTheTypeDoesNotShowAreStillCalled) {
  auto* o = GameObject::Create("o");
  o->AddComponent<Private>();
  o->AddComponent<Inherits>();
  engine.Step(0.005f);
  g_calls.clear();
  engine.Step(0.005f);  // no fixed step
  // The two components share one object and are called in the order they were added.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"private.Update", "inherits.Update", "inherits.LateUpdate"}));
}

TEST_F(SceneTest, GetComponentSeesAComponentAddedAfterItFoundNone) {
  auto* o = GameObject::Create("o");
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  // Asked twice, so that a remembered "none" would also have been used once before the component
  // is added.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  auto* r = o->AddComponent<Recorder>("r");
  EXPECT_EQ(o->GetComponent<Recorder>(), r);
  EXPECT_EQ(o->GetComponent<Component>(), r) << "found through its base, too";
  EXPECT_EQ(o->GetComponent<Enabler>(), nullptr);
}

}  // namespace
