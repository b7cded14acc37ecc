#pragma once
// The vehicle clips of the fleet and dealer screens: one per model of the game database's table
// Vehicles ("Vehicle_<id>") and one per combination the fleet can form ("Vehicle_<motor>+<trailer>"),
// the model seen from the side. A motor vehicle drives along a motorway at dusk; a trailer or
// semi-trailer on its own stands in a parking area.
#include "scene.h"

#include <string>
#include <utility>
#include <vector>

namespace VideoClips
{
/// The vehicle clips' frame: 16:9 in whole blocks of 16 pixels, as Theora codes them, and no
/// smaller than the clip's window at 1920 x 1080 (about 780 x 390), which the clip covers: it is
/// never enlarged there. Every vehicle and its lights keep inside the middle 80 % of the height,
/// which stays in view in windows up to 2.2 times as wide as high.
constexpr int VehicleWidth = 800;
constexpr int VehicleHeight = 448;

/// A row of the table Vehicles, as far as the pictures and the coupling need it.
struct VehicleModel
{
  int id = 0;
  std::string type;  // Light, Medium, Heavy, Trailer or Semi
  std::string cargo; // General, Liquids, Container or Heavy
  double payload = 0;
  std::string unit;
  bool perishable = false;

  bool IsMotor() const { return this->type == "Light" || this->type == "Medium" || this->type == "Heavy"; }
};

/// The models of the database, ordered by id; false, with the reason, when it cannot be read.
bool ReadVehicleModels(const std::string& database, std::vector<VehicleModel>& models, std::string& error);

/// The pairs (motor model, trailer model) that the simulation lets couple: a Medium truck with a
/// Trailer whose payload weighs no more than its own, a Heavy tractor with any Semi.
std::vector<std::pair<const VehicleModel*, const VehicleModel*>> Combinations(const std::vector<VehicleModel>& models);

/// The clip of a model alone (trailer null) or of a combination.
Clip VehicleClip(const VehicleModel& model, const VehicleModel* trailer);
} // namespace VideoClips
