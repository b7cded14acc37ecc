// Game::MapTour: a running tour's tour on the map view.
#include "game/gameplay/maptour.h"

F_IMPLEMENT_CLASS(Game::MapTour, "MapTour", "MPTR", F::RefCounted);

namespace Game
{
F::Ptr<MapTour> MapTour::CreateForInstance(int instanceId, const F::Ptr<Tour>& tour, const F::String& label)
{
  F_ASSERT_MSG(instanceId > -1, "id > -1");
  F::Ptr<MapTour> mapTour = Create();
  mapTour->instanceId = instanceId;
  mapTour->tour = tour;
  mapTour->label = label;
  return mapTour;
}
} // namespace Game
