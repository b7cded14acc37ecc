#include "game/gui/eventcollection.h"

EventCollection::~EventCollection() { this->DisconnectAll(); }

void EventCollection::DisconnectAll()
{
  for (int i = 0; i < this->connections.Size(); ++i)
  {
    // A connection already disconnected elsewhere is skipped.
    if (this->connections[i]->connected())
      this->connections[i]->disconnect();
  }
  this->connections.Clear();
}
