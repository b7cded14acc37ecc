#pragma once
// EventCollection: the GUI event subscriptions of a screen or state, disconnected together when
// the owner goes away, so no later event calls into an object that no longer exists.
#include "framework/core/debug.h"
#include "framework/util/array.h"
#include "framework/util/relocatable.h"

#include <CEGUI/Event.h>

namespace F
{
/// The GUI library's connection holds only pointers to the shared slot and its count.
template<>
struct IsBitwiseRelocatable<CEGUI::Event::Connection> : std::true_type
{
};
} // namespace F

class EventCollection
{
public:
  EventCollection() = default;
  ~EventCollection();
  EventCollection(const EventCollection&) = delete;
  EventCollection& operator=(const EventCollection&) = delete;

  /// Keeps a subscription's connection; an empty connection asserts and is not kept.
  void Add(const CEGUI::Event::Connection& connection)
  {
    F_ASSERT(connection.isValid());
    if (connection.isValid())
      this->connections.Append(connection);
  }
  /// Disconnects, in order, every connection still connected and empties the list.
  void DisconnectAll();
  int Size() const { return this->connections.Size(); }

private:
  F::Array<CEGUI::Event::Connection> connections;
};
