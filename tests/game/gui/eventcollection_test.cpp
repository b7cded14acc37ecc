/*
 * Tests EventCollection, which holds CEGUI event connections and cuts them all at once, either
 * through DisconnectAll or on destruction. Each test gets a fresh DefaultWindow; Subscribe
 * attaches a handler that counts calls and returns its connection, and Fire raises a named event
 * on the window. The tests judge whether a subscription is still live by whether the call count
 * moves after firing.
 */
#include "game/gui/eventcollection.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

namespace
{
/// A window whose events count the calls that reach the owner.
class EventCollectionTest : public ::testing::Test
{
protected:
  EventCollectionTest() : window(CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "events_test")) {}
  // The window is destroyed and the dead pool is cleaned, so each test's window is freed before
  // the next test creates its own.
  ~EventCollectionTest() override
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  CEGUI::Event::Connection Subscribe(const CEGUI::String& event)
  {
    // The handler returns true, marking the event as handled, and counts every call that reaches
    // it.
    return window->subscribeEvent(event, [this](const CEGUI::EventArgs&) {
      ++calls;
      return true;
    });
  }

  void Fire(const CEGUI::String& event)
  {
    CEGUI::WindowEventArgs args(window);
    window->fireEvent(event, args);
  }

  CEGUI::Window* window;
  int calls = 0;
};

TEST_F(EventCollectionTest, DisconnectAllStopsEverySubscriptionAndAcceptsNewOnes)
{
  EventCollection events;
  // DisconnectAll on an empty collection is allowed and leaves the size at 0.
  events.DisconnectAll();
  EXPECT_EQ(events.Size(), 0);
  events.Add(Subscribe("First"));
  events.Add(Subscribe("Second"));
  Fire("First");
  Fire("Second");
  EXPECT_EQ(calls, 2);
  events.DisconnectAll();
  EXPECT_EQ(events.Size(), 0);
  Fire("First");
  Fire("Second");
  // After DisconnectAll the count stays at 2 for both events, and the collection still accepts a
  // new connection afterwards.
  EXPECT_EQ(calls, 2);
  events.Add(Subscribe("First"));
  Fire("First");
  EXPECT_EQ(calls, 3);
}

TEST_F(EventCollectionTest, SkipsAConnectionDisconnectedElsewhere)
{
  EventCollection events;
  CEGUI::Event::Connection first = Subscribe("First");
  events.Add(first);
  events.Add(Subscribe("Second"));
  // This connection is cut outside the collection, so DisconnectAll then meets one connection that
  // is already disconnected.
  first->disconnect();
  events.DisconnectAll();
  Fire("First");
  Fire("Second");
  EXPECT_EQ(calls, 0);
}

TEST_F(EventCollectionTest, DestructionDisconnects)
{
  {
    EventCollection events;
    events.Add(Subscribe("First"));
  }
  Fire("First");
  EXPECT_EQ(calls, 0);
}
} // namespace
