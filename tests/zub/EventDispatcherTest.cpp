/*
 * Checks how a dispatcher delivers events. A dispatch goes first to the observer, then to the
 * command trigger, then to the listeners of its key in the order they were added, with optional
 * data carried along. The remaining tests change the listener list or throw in the middle of a
 * dispatch and check what still runs. Each test has its own dispatcher, and its lambdas record
 * into local variables captured by reference.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "zub/EventDispatcher.h"

namespace {

// No names are registered, so keys print as numbers: A is "0" and C is "2".
enum class Key { A, B, C };

using zub::EventDispatcher;
using zub::IEvent;

TEST(EventDispatcherTest, BothListenerKindsRunInTheOrderAdded) {
  EventDispatcher dispatcher;
  std::vector<std::string> calls;
  // The lambda's parameters select the listener kind: without any it is just called, with an
  // IEvent it can also read the key and data. Both kinds share one order.
  dispatcher.AddListener(Key::A, [&] { calls.push_back("plain1"); });
  dispatcher.AddListener(Key::A, [&](const IEvent& e) { calls.push_back("event1:" + e.Key().Name()); });
  dispatcher.AddListener(Key::B, [&] { calls.push_back("other key"); });
  dispatcher.AddListener(Key::A, [&] { calls.push_back("plain2"); });
  dispatcher.AddListener(Key::A, [&](const IEvent&) { calls.push_back("event2"); });

  dispatcher.Dispatch(Key::A);

  EXPECT_EQ(calls, (std::vector<std::string>{"plain1", "event1:0", "plain2", "event2"}));
}

// Shows that data can be a type the dispatcher knows nothing about. It has no equality operator,
// so its members are compared one by one.
struct Payload {
  int level;
  std::string name;
};

TEST(EventDispatcherTest, DeliversTheDataAsDispatched) {
  EventDispatcher dispatcher;
  std::optional<int> seenInt;
  std::string seenText;
  Payload seenPayload{};
  bool emptyWithoutData = false;
  bool wrongTypeIsNull = false;
  dispatcher.AddListener(Key::A, [&](const IEvent& e) {
    // DataAs gives null unless the type matches, so a dispatch fills one of the three variables
    // and leaves the others alone.
    if (const auto* v = e.DataAs<int>()) seenInt = *v;
    if (const auto* v = e.DataAs<std::string>()) seenText = *v;
    if (const auto* v = e.DataAs<Payload>()) seenPayload = *v;
    // Set again on each Key::A dispatch. None of them carries a double, not even the int 7, so no
    // conversion is made.
    wrongTypeIsNull = e.DataAs<double>() == nullptr;
  });
  dispatcher.AddListener(Key::B, [&](const IEvent& e) { emptyWithoutData = !e.Data().has_value(); });

  dispatcher.Dispatch(Key::A, 7);
  EXPECT_EQ(seenInt, 7);
  dispatcher.Dispatch(Key::A, std::string("thai"));
  EXPECT_EQ(seenText, "thai");
  dispatcher.Dispatch(Key::A, Payload{15, "boss"});
  EXPECT_EQ(seenPayload.level, 15);
  EXPECT_EQ(seenPayload.name, "boss");
  EXPECT_TRUE(wrongTypeIsNull);
  dispatcher.Dispatch(Key::B);
  EXPECT_TRUE(emptyWithoutData);
}

TEST(EventDispatcherTest, KeysWithoutListenersAreDroppedButObserved) {
  EventDispatcher dispatcher;
  std::vector<std::string> trace;
  int listened = 0;
  // Runs for each dispatch, whether or not the key has listeners, and marks those that carry data.
  dispatcher.SetDispatchObserver([&](const zub::EventKey& key, const std::any& data) {
    trace.push_back(key.Name() + (data.has_value() ? "+data" : ""));
  });
  dispatcher.AddListener("Bite", [&] {
    // The two entries are Key::C and "Bite" itself; a size of 1 would mean that the observer ran
    // after the listeners.
    EXPECT_EQ(trace.size(), 2u) << "the observer sees a dispatch before its listeners";
    ++listened;
  });

  dispatcher.Dispatch(Key::C, 3);
  dispatcher.Dispatch("Bite");

  EXPECT_EQ(listened, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"2+data", "Bite"}));
  EXPECT_FALSE(dispatcher.HasListener(Key::C));
}

TEST(EventDispatcherTest, ListenerAddedDuringADispatchOfItsKeyRunsFromTheNextOne) {
  EventDispatcher dispatcher;
  int late = 0;
  int nested = 0;
  dispatcher.AddListener(Key::A, [&] {
    // Adds to the list that is being walked. The new listener must wait for the next dispatch of
    // Key::A.
    dispatcher.AddListener(Key::A, [&] { ++late; });
    // A listener for another key takes part in a nested dispatch at once.
    dispatcher.AddListener(Key::B, [&] { ++nested; });
    dispatcher.Dispatch(Key::B);
  });

  dispatcher.Dispatch(Key::A);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(nested, 1);

  // Runs the original and the late listener added in the first round, so late becomes 1, and adds
  // another. That leaves 3 listeners: the original and two late ones.
  dispatcher.Dispatch(Key::A);  // the first listener adds one more late listener each time
  EXPECT_EQ(late, 1);
  EXPECT_EQ(dispatcher.ListenerCount(Key::A), 3u);
}

TEST(EventDispatcherTest, ListenerRemovedDuringADispatchDoesNotRun) {
  EventDispatcher dispatcher;
  std::vector<std::string> calls;
  // Declared ahead of the first lambda, which captures it by reference; the real id is assigned
  // below, before the dispatch reads it.
  zub::ListenerId second = 0;
  dispatcher.AddListener(Key::A, [&] {
    calls.push_back("first");
    // The second listener is still due in this dispatch, so removal has to take effect at once and
    // not only for the next one.
    EXPECT_TRUE(dispatcher.RemoveListener(Key::A, second));
  });
  second = dispatcher.AddListener(Key::A, [&] { calls.push_back("second"); });
  dispatcher.AddListener(Key::A, [&] { calls.push_back("third"); });

  dispatcher.Dispatch(Key::A);

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  // It was already removed, so this reports false, as does an id that was not handed out for the
  // key.
  EXPECT_FALSE(dispatcher.RemoveListener(Key::A, second));
  EXPECT_FALSE(dispatcher.RemoveListener(Key::B, 12345));
}

TEST(EventDispatcherTest, AFailingListenerStopsTheDispatchAndReachesTheCaller) {
  EventDispatcher dispatcher;
  int after = 0;
  // Captured by reference so that the same listener can throw in the first dispatch and pass in
  // the second.
  bool fail = true;
  dispatcher.AddListener(Key::A, [&] {
    if (fail) throw std::runtime_error("broken handler");
  });
  dispatcher.AddListener(Key::A, [&] { ++after; });

  EXPECT_THROW(dispatcher.Dispatch(Key::A), std::runtime_error);
  EXPECT_EQ(after, 0);

  fail = false;
  // Shows that the exception left the dispatcher usable and both listeners registered.
  dispatcher.Dispatch(Key::A);
  EXPECT_EQ(after, 1);
}

TEST(EventDispatcherTest, CommandTriggerRunsAfterTheObserverAndBeforeListeners) {
  EventDispatcher dispatcher;
  std::vector<std::string> calls;
  dispatcher.SetDispatchObserver([&](const zub::EventKey&, const std::any&) { calls.push_back("observer"); });
  // Receives the event itself, while the observer gets the key and the data separately.
  dispatcher.SetCommandTrigger([&](const IEvent& e) { calls.push_back("commands:" + e.Key().Name()); });
  dispatcher.AddListener(Key::A, [&] { calls.push_back("listener"); });

  dispatcher.Dispatch(Key::A);

  EXPECT_EQ(calls, (std::vector<std::string>{"observer", "commands:0", "listener"}));
}

}  // namespace
