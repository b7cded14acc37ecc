#pragma once
// Game::MapTour: a running tour as the map view shows it: the instance, the tour that the
// running tour owns, the label of its vehicle icon and whether the view has it selected.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/util/string.h"
#include "game/gameplay/tour.h"

namespace Game
{
class MapTour : public F::RefCounted
{
  F_DECLARE_CLASS(MapTour);

public:
  MapTour() = default;
  /// An empty map tour: instance -1, no tour, not selected.
  static F::Ptr<MapTour> Create() { return F::Ptr<MapTour>(new MapTour); }
  /// The map tour of an instance showing the given tour; asserts "id > -1".
  static F::Ptr<MapTour> CreateForInstance(int instanceId, const F::Ptr<Tour>& tour, const F::String& label);

  int InstanceId() const { return this->instanceId; }
  const F::Ptr<Tour>& GetTour() const { return this->tour; }
  const F::String& Label() const { return this->label; }
  bool IsSelected() const { return this->selected; }
  void SetSelected(bool value) { this->selected = value; }

private:
  int instanceId = -1;
  F::Ptr<Tour> tour;
  F::String label;
  bool selected = false;
};
} // namespace Game
