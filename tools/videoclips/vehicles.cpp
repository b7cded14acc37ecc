/*
 * Reads the vehicle models from the SQLite database, pairs motor vehicles with the models they may
 * tow and builds a looping clip for each model and pair. A model's type, cargo and payload decide
 * its length and its cargo body, with PayloadWeight turning the payload into tonnes for both and
 * for coupling. VehicleClip picks a pixels-per-metre scale that fits the vehicle or combination
 * into the frame; its draw function works in scene units scaled to the clip's height, with Side
 * turning metres behind the front and above the road into pixels. Towed models stand parked; motor
 * vehicles drive past a moving roadside.
 */
#include "vehicles.h"

#include "roundedrect.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace VideoClips
{
namespace
{
using MapBuild::AddRoundedRect;

/// The payload in tonnes, as the simulation weighs it for coupling.
double PayloadWeight(const VehicleModel& model)
{
  // Containers are counted in units: two 40' units weigh 60 t and two of any other unit 30 t.
  // Liquids are scaled by 0.001 (25000 becomes 25) and heavy cargo is multiplied by 20.
  if (model.cargo == "Container")
    return model.payload * (model.unit == "40'" ? 30.0 : 15.0);
  if (model.cargo == "Liquids")
    return model.payload * 0.001;
  if (model.cargo == "Heavy")
    return model.payload * 20.0;
  return model.payload;
}

enum class Body
{
  Box,
  Curtain,
  Reefer,
  Tank,
  Container,
  LowLoader
};

Body BodyOf(const VehicleModel& model)
{
  if (model.cargo == "Liquids")
    return Body::Tank;
  if (model.cargo == "Container")
    return Body::Container;
  if (model.cargo == "Heavy")
    return Body::LowLoader;
  if (model.perishable)
    return Body::Reefer;
  // Liquids, containers and heavy cargo are checked before perishable, so a perishable liquid
  // still gets a tank. Other cargo of 8 t or more gets a curtain body, below 8 t a box.
  return PayloadWeight(model) >= 8.0 ? Body::Curtain : Body::Box;
}

// Lengths in metres, measured backwards from the vehicle's front.
constexpr double CabLength = 2.3;
// Overall length of a tractor unit.
constexpr double TractorLength = 5.9;
// How far a semi-trailer's front sits behind the tractor's front, so the two overlap.
constexpr double SemiFront = 2.75;
// Length of a trailer's drawbar, ahead of its cargo body.
constexpr double Drawbar = 1.3;

double CargoLength(const VehicleModel& model, double base, double perTonne)
{
  // A container body is always 6.1 m; other cargo grows from base by perTonne per tonne of payload
  // weight.
  return model.cargo == "Container" ? 6.1 : base + PayloadWeight(model) * perTonne;
}

double SemiLength(const VehicleModel& model)
{
  if (model.cargo == "Container")
    return 12.4;
  return model.cargo == "Heavy" ? 14.0 : 13.6;
}

double Length(const VehicleModel& model)
{
  // A Medium truck with a 10 t box body is 2.3 + 0.25 + (3.8 + 10 × 0.38) + 0.2 = 10.35 m. Any
  // type not tested here gets a semi-trailer's length.
  if (model.type == "Light")
    return 4.8 + model.payload * 0.8;
  if (model.type == "Medium")
    return CabLength + 0.25 + CargoLength(model, 3.8, 0.38) + 0.2;
  if (model.type == "Heavy")
    return TractorLength;
  if (model.type == "Trailer")
    return Drawbar + CargoLength(model, 2.2, 0.6);
  return SemiLength(model);
}

/// Where the trailer's front sits behind the motor vehicle's front.
double CouplingOffset(const VehicleModel& motor)
{
  // A tractor's semi starts 2.75 m behind its front, over its frame; any other motor's trailer
  // starts 0.1 m behind its rear, so 10.45 m for the 10.35 m truck.
  return motor.type == "Heavy" ? SemiFront : Length(motor) + 0.1;
}

/// A vehicle's side: metres behind its front and above the road, as pixels.
struct Side
{
  cairo_t* cr;
  double front;
  double ground;
  double scale;

  // X falls as metres grow, so the vehicle faces right with its front at the largest x; Y rises as
  // height grows.
  double X(double m) const { return this->front - m * this->scale; }
  double Y(double h) const { return this->ground - h * this->scale; }
  // A Side whose front lies m metres further back, letting a trailer be drawn in its own metres
  // from its own front.
  Side Behind(double m) const { return {this->cr, this->X(m), this->ground, this->scale}; }

  void Box(double m0, double m1, double h0, double h1, Colour c, double radius = 0.08, double alpha = 1.0) const
  {
    // With m0 < m1 and h0 < h1 the rectangle's left edge is X(m1) and its top Y(h1).
    AddRoundedRect(this->cr, this->X(m1), this->Y(h1), (m1 - m0) * this->scale, (h1 - h0) * this->scale,
                   radius * this->scale);
    Set(this->cr, c, alpha);
    cairo_fill(this->cr);
  }
  void Line(double m0, double h0, double m1, double h1, double width, Colour c) const
  {
    cairo_move_to(this->cr, this->X(m0), this->Y(h0));
    cairo_line_to(this->cr, this->X(m1), this->Y(h1));
    cairo_set_line_width(this->cr, width * this->scale);
    cairo_set_line_cap(this->cr, CAIRO_LINE_CAP_ROUND);
    Set(this->cr, c);
    cairo_stroke(this->cr);
  }
  void Wheel(double m, double radius) const
  {
    Disc(this->cr, Night, this->X(m), this->Y(radius), radius * this->scale);
    Disc(this->cr, Concrete, this->X(m), this->Y(radius), radius * 0.45 * this->scale);
    Disc(this->cr, Night, this->X(m), this->Y(radius), radius * 0.15 * this->scale);
  }
  void Lamp(double m, double h, Colour c, double glow) const
  {
    if (glow > 0)
      Disc(this->cr, c, this->X(m), this->Y(h), 0.28 * this->scale, 0.3 * glow);
    // The lamp's core is never smaller than 1.2 pixels, so it stays visible at small scales.
    Disc(this->cr, c, this->X(m), this->Y(h), std::max(1.2, 0.1 * this->scale));
  }
};

/// The stylised snowflake of perishable cargo.
void Snowflake(const Side& side, double m, double h, double size)
{
  for (int i = 0; i < 3; ++i)
  {
    // Three lines through the centre at 0, 60 and 120 degrees make six arms.
    const double a = i * M_PI / 3;
    side.Line(m - std::cos(a) * size, h - std::sin(a) * size, m + std::cos(a) * size, h + std::sin(a) * size, 0.09,
              Blue);
  }
}

/// The cargo body between m0 and m1 on a floor at `base`; side marker lights lit by `markers`.
void CargoBody(const Side& side, Body body, double m0, double m1, double base, double top, double markers)
{
  switch (body)
  {
  case Body::Box:
  case Body::Reefer:
    side.Box(m0, m1, base, top, Cream, 0.1);
    side.Box(m0, m1, base + 0.35, base + 0.6, Blue, 0);
    if (body == Body::Reefer)
    {
      // A small box that reaches 0.3 m ahead of the body's front, near its top.
      side.Box(m0 - 0.3, m0 + 0.05, top - 1.0, top - 0.15, Concrete, 0.06);
      Snowflake(side, (m0 + m1) / 2, (base + 0.6 + top) / 2, std::min(0.7, (top - base) * 0.3));
    }
    break;
  case Body::Curtain:
    side.Box(m0, m1, base, top, {0.80, 0.82, 0.86}, 0.06);
    // Ribs every 0.9 m, ending at least 0.4 m before the body's rear.
    for (double m = m0 + 0.9; m < m1 - 0.4; m += 0.9)
      side.Line(m, base + 0.2, m, top - 0.25, 0.05, {0.62, 0.65, 0.70});
    side.Box(m0, m1, top - 0.22, top, Blue, 0.04);
    side.Box(m0, m1, base, base + 0.15, Night, 0);
    break;
  case Body::Tank:
  {
    // The corner radius is half the tank's height, so its ends are fully round: with base 1.15 and
    // top 3.9 it is (3.9 − 0.45 − 1.15) / 2 = 1.15.
    const double radius = (top - 0.45 - base) / 2;
    side.Box(m0, m1, base + 0.05, top - 0.4, {0.74, 0.76, 0.80}, radius);
    side.Box(m0 + radius * 0.5, m1 - radius * 0.5, top - 0.4 - radius * 0.7, top - 0.4 - radius * 0.55, Cream, 0.05,
             0.6);
    side.Line(m0 + 0.4, top - 0.2, m1 - 0.4, top - 0.2, 0.06, Concrete);
    side.Box(m1 - 0.75, m1 - 0.2, base + 0.25, base + 0.7, Dusk, 0.03);
    break;
  }
  case Body::Container:
  {
    const Colour box = {0.70, 0.36, 0.16};
    side.Box(m0 - 0.05, m1 + 0.05, base - 0.1, base + 0.1, Night, 0);
    // A container is always 2.7 m tall above its frame, whatever top is passed.
    side.Box(m0, m1, base + 0.1, base + 2.7, box, 0.02);
    for (double m = m0 + 0.35; m < m1 - 0.2; m += 0.35)
      side.Line(m, base + 0.25, m, base + 2.55, 0.06, {0.55, 0.27, 0.12});
    side.Box(m0, m0 + 0.15, base + 0.1, base + 2.7, {0.55, 0.27, 0.12}, 0);
    side.Box(m1 - 0.15, m1, base + 0.1, base + 2.7, {0.55, 0.27, 0.12}, 0);
    break;
  }
  case Body::LowLoader:
  {
    side.Box(m0, m0 + 3.0, base - 0.2, base + 0.3, Night, 0.05);
    // The low deck sits at 0.6 to 0.95 m whatever base is; only the raised front part uses base.
    side.Box(m0 + 2.9, m1, 0.6, 0.95, Night, 0.05);
    // A tracked excavator as the load.
    const double m = m0 + 4.5;
    side.Box(m, m + 5.0, 0.95, 1.45, Night, 0.22);
    side.Box(m + 0.4, m + 4.6, 1.45, 2.5, Amber, 0.1);
    side.Box(m + 0.5, m + 1.9, 2.5, 3.6, Amber, 0.1);
    side.Box(m + 0.7, m + 1.7, 2.7, 3.4, Dusk, 0.05, 0.8);
    side.Line(m + 0.5, 2.3, m - 1.5, 3.5, 0.35, Amber);
    side.Line(m - 1.5, 3.5, m - 2.4, 1.3, 0.3, Amber);
    side.Box(m - 2.9, m - 2.0, 1.0, 1.6, Night, 0.1);
    break;
  }
  }
  // Markers of 0 draw no side lights; any positive value draws one every 3 m from 0.5 m, and below
  // 1 it dims their glow.
  if (markers > 0)
    for (double m = m0 + 0.5; m < m1; m += 3.0)
      side.Lamp(m, base - 0.05, Amber, markers);
}

// Bodies carrying more than 5 t, and every semi-trailer, are 3.9 m tall; the rest 3.4 m.
double CargoTop(const VehicleModel& model) { return PayloadWeight(model) > 5.0 || model.type == "Semi" ? 3.9 : 3.4; }

/// The cab of a truck or tractor, from the front to CabLength (a tractor's is taller).
void Cab(const Side& side, bool tall, double lights)
{
  // A tractor's cab is taller and gets a roof box above it.
  const double top = tall ? 3.35 : 3.05;
  side.Box(-0.05, 0.35, 0.45, 0.85, Night, 0.05);
  side.Box(0, CabLength, 0.55, top, Blue, 0.25);
  side.Box(0, CabLength, 0.55, 1.0, DarkBlue, 0.1);
  side.Box(0.12, 1.15, 1.85, top - 0.3, Dusk, 0.12, 0.75);
  side.Line(1.3, 1.05, 1.3, top - 0.25, 0.04, DarkBlue);
  side.Box(0.6, 1.0, 1.3, 1.38, Cream, 0.02);
  if (tall)
    side.Box(0.3, CabLength, top, top + 0.45, DarkBlue, 0.15);
  side.Lamp(0.02, 0.9, Amber, lights);
}

/// The motor vehicle alone, its lights lit by `lights`.
void MotorVehicle(const Side& side, const VehicleModel& model, double lights)
{
  const double length = Length(model);
  // A light van is one outline with a sloping front, not a cab and separate body.
  if (model.type == "Light")
  {
    // Payloads above 1.2 give the higher roof.
    const double top = model.payload > 1.2 ? 2.7 : 2.45;
    cairo_t* cr = side.cr;
    cairo_move_to(cr, side.X(0), side.Y(0.4));
    cairo_line_to(cr, side.X(0.02), side.Y(1.05));
    cairo_line_to(cr, side.X(0.8), side.Y(1.3));
    cairo_line_to(cr, side.X(1.65), side.Y(top));
    cairo_line_to(cr, side.X(length), side.Y(top));
    cairo_line_to(cr, side.X(length), side.Y(0.4));
    cairo_close_path(cr);
    Set(cr, Cream);
    cairo_fill(cr);
    side.Box(0, length, 0.4, 0.75, Blue, 0.04);
    cairo_move_to(cr, side.X(0.95), side.Y(1.35));
    cairo_line_to(cr, side.X(1.55), side.Y(top - 0.15));
    cairo_line_to(cr, side.X(1.75), side.Y(top - 0.15));
    cairo_line_to(cr, side.X(1.75), side.Y(1.35));
    cairo_close_path(cr);
    Set(cr, Dusk, 0.75);
    cairo_fill(cr);
    side.Line(1.85, 0.8, 1.85, top - 0.1, 0.04, Concrete);
    if (model.perishable)
    {
      side.Box(2.0, 3.1, top, top + 0.3, Concrete, 0.06);
      Snowflake(side, (2.0 + length) / 2, (0.75 + top) / 2, 0.45);
    }
    side.Wheel(0.85, 0.36);
    side.Wheel(length - 1.0, 0.36);
    side.Lamp(0.03, 0.85, Amber, lights);
    side.Lamp(length - 0.02, 0.9, Warning, lights);
    return;
  }
  // The chassis rail under cab and body, for every type but the light van.
  side.Box(0.2, length - 0.05, 0.45, 0.85, Night, 0);
  if (model.type == "Heavy")
  {
    side.Box(3.4, 4.7, 0.95, 1.15, Concrete, 0.05);
    side.Box(2.42, 2.58, 1.0, 3.7, Concrete, 0.05);
    Cab(side, true, lights);
    side.Wheel(1.3, 0.5);
    side.Wheel(4.3, 0.5);
    return;
  }
  // The body starts 0.25 m behind the cab and ends 0.05 m before the rear, its floor at 1.05 m.
  CargoBody(side, BodyOf(model), CabLength + 0.25, length - 0.05, 1.05, CargoTop(model), lights);
  Cab(side, false, lights);
  side.Wheel(1.3, 0.5);
  side.Wheel(length - 1.9, 0.5);
  side.Lamp(length - 0.05, 0.7, Warning, lights);
}

/// A trailer or semi-trailer from its front; `coupled` raises a semi's landing legs.
void TowedVehicle(const Side& side, const VehicleModel& model, bool coupled, double markers)
{
  const double length = Length(model);
  const Body body = BodyOf(model);
  if (model.type == "Trailer")
  {
    side.Line(0, 0.75, Drawbar + 0.3, 0.85, 0.12, Night);
    side.Box(Drawbar + 0.2, length - 0.2, 0.7, 1.15, Night, 0);
    CargoBody(side, body, Drawbar, length, 1.15, CargoTop(model), markers);
    const double middle = (Drawbar + length) / 2;
    // Cargo sections of 4.5 m or more ride on two axles 1.2 m apart, shorter ones on one centred
    // axle.
    if (length - Drawbar >= 4.5)
    {
      side.Wheel(middle - 0.6, 0.45);
      side.Wheel(middle + 0.6, 0.45);
    }
    else
      side.Wheel(middle, 0.45);
    side.Lamp(length - 0.05, 0.75, Warning, markers);
    return;
  }
  // The landing legs reach the road when parked; coupled, their bottom is raised to 0.6 m.
  side.Box(2.5, 2.7, coupled ? 0.6 : 0.0, 1.2, Concrete, 0.03);
  side.Box(2.3, 2.9, coupled ? 0.5 : 0.0, coupled ? 0.6 : 0.12, Night, 0.03);
  if (body != Body::LowLoader)
    side.Box(0.1, length - 0.1, 0.95, 1.25, Night, 0);
  CargoBody(side, body, 0, length, 1.25, CargoTop(model), markers);
  // Three axles 1.3 m apart counted from the rear: a 13.6 m semi has them at 12.3, 11.0 and 9.7 m.
  for (int axle = 1; axle <= 3; ++axle)
    side.Wheel(length - 1.3 * axle, 0.45);
  side.Lamp(length - 0.05, 0.8, Warning, markers);
}

// The scenes are drawn in the camera clips' units, 240 to the picture's height, over the wider
// frame of the vehicle clips.
constexpr double SceneHeight = Height;
// The scene's width keeps the vehicle clip's aspect ratio at a height of 240 units.
constexpr double SceneWidth = SceneHeight * VehicleWidth / VehicleHeight;
constexpr double Ground = SceneHeight * 0.76;
constexpr double Horizon = SceneHeight * 0.5;
/// The top of the road's solid near edge, the same in every clip whatever the vehicle's scale.
constexpr double NearEdge = SceneHeight * 0.925;

/// Positions of an element repeated every `period` units, moved left by `offset`.
std::vector<double> Repeats(double period, double offset)
{
  std::vector<double> xs;
  // Starting one period left of the shifted first position keeps an element entering from the left
  // as offset grows: period 80 and offset 100 give −100, −20, 60 and so on, up to one period past
  // the right edge.
  for (double x = -std::fmod(offset, period) - period; x < SceneWidth + period; x += period)
    xs.push_back(x);
  return xs;
}

/// Metres the vehicle drives per loop; every repeated roadside element's spacing divides it.
constexpr double LoopDistance = 40.0;

void Hills(cairo_t* cr)
{
  cairo_move_to(cr, 0, Horizon);
  for (double x = 0; x < SceneWidth + 8; x += 8)
    cairo_line_to(cr, x, Horizon - 10 - 7 * std::sin(x * 0.021) - 4 * std::sin(x * 0.057 + 1.0));
  cairo_line_to(cr, SceneWidth + 8, Horizon);
  cairo_close_path(cr);
  Set(cr, Night, 0.7);
  cairo_fill(cr);
}

/// The motorway seen from the verge: lamp posts and the guard rail of the far side, the lane
/// markings in front, all passing by LoopDistance per loop.
void Motorway(cairo_t* cr, double scale, double phase)
{
  Sky(cr, Horizon, Verge, SceneWidth, SceneHeight);
  Hills(cr);
  // At phase 1 the offset is 40 m; the spacings of 20, 4 and 10 m divide it 2, 10 and 4 times, so
  // every Repeats list matches phase 0 and the loop is seamless.
  const double offset = phase * LoopDistance * scale;
  // The road's far edge lies 2 m above the ground line the vehicle stands on.
  const double roadTop = Ground - 2.0 * scale;
  for (double x : Repeats(20.0 * scale, offset))
  {
    Fill(cr, Concrete, x, roadTop - 8.0 * scale, 0.18 * scale, 8.0 * scale);
    Fill(cr, Concrete, x, roadTop - 8.0 * scale, 1.2 * scale, 0.15 * scale);
    Disc(cr, Amber, x + 1.1 * scale, roadTop - 7.8 * scale, 1.4 * scale, 0.18);
    Disc(cr, Amber, x + 1.1 * scale, roadTop - 7.8 * scale, 0.22 * scale);
  }
  Fill(cr, Asphalt, 0, roadTop, SceneWidth, SceneHeight - roadTop);
  for (double x : Repeats(4.0 * scale, offset))
    Fill(cr, Concrete, x, roadTop - 0.8 * scale, 0.12 * scale, 0.8 * scale);
  Fill(cr, Concrete, 0, roadTop - 0.75 * scale, SceneWidth, 0.25 * scale);
  for (double x : Repeats(10.0 * scale, offset))
    Fill(cr, Cream, x, Ground + 0.6 * scale, 5.0 * scale, 0.15 * scale + 1, 0.8);
  // Drawn at NearEdge in scene units, not scaled, so the edge line is the same in every clip.
  Fill(cr, Cream, 0, NearEdge, SceneWidth, 6, 0.8);
}

/// A parking area at dusk: marked bays and a lamp.
void ParkingArea(cairo_t* cr, double scale)
{
  Sky(cr, Horizon, Asphalt, SceneWidth, SceneHeight);
  Hills(cr);
  Fill(cr, Verge, 0, Horizon, SceneWidth, 6);
  Set(cr, Cream, 0.5);
  for (int i = 0; i < 8; ++i)
  {
    cairo_move_to(cr, SceneWidth * (0.02 + 0.14 * i), Horizon + 14);
    cairo_line_to(cr, SceneWidth * (-0.12 + 0.16 * i), SceneHeight);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A short trailer is drawn large: its lamp still shows its light inside the picture.
  const double lamp = std::max(SceneHeight * 0.1, Horizon - 7.0 * scale);
  Fill(cr, Concrete, SceneWidth * 0.88, lamp, 0.18 * scale, Horizon + 14 - lamp);
  // Glow and core stop growing at 30 and 5 units for large scales.
  Disc(cr, Amber, SceneWidth * 0.88, lamp, std::min(2.0 * scale, 30.0), 0.15);
  Disc(cr, Amber, SceneWidth * 0.88, lamp, std::min(0.25 * scale, 5.0));
}
} // namespace

bool ReadVehicleModels(const std::string& database, std::vector<VehicleModel>& models, std::string& error)
{
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  // The query is prepared only if the database opened; a failure in either leaves ok false and
  // skips the loop.
  bool ok = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db,
                               "SELECT Id, VehicleType, CargoType, Payload, Unit, Perishable FROM Vehicles ORDER BY Id",
                               -1, &statement, nullptr) == SQLITE_OK;
  int step = SQLITE_DONE;
  // step keeps the last result, so a loop ending on an error rather than SQLITE_DONE counts as
  // failure.
  while (ok && (step = sqlite3_step(statement)) == SQLITE_ROW)
  {
    const auto text = [statement](int column) {
      const unsigned char* value = sqlite3_column_text(statement, column);
      // A NULL text column becomes an empty string.
      return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    VehicleModel model;
    model.id = sqlite3_column_int(statement, 0);
    model.type = text(1);
    model.cargo = text(2);
    model.payload = sqlite3_column_double(statement, 3);
    model.unit = text(4);
    model.perishable = sqlite3_column_int(statement, 5) != 0;
    models.push_back(model);
  }
  // Rows read before a failing step stay in models even when false is returned.
  ok = ok && step == SQLITE_DONE;
  if (!ok)
    error = database + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot be opened");
  // Both calls accept the null handles left when opening or preparing failed.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

std::vector<std::pair<const VehicleModel*, const VehicleModel*>> Combinations(const std::vector<VehicleModel>& models)
{
  std::vector<std::pair<const VehicleModel*, const VehicleModel*>> pairs;
  // Every ordered pair is tested: a Medium truck tows a Trailer whose payload weight is no greater
  // than its own, and a Heavy tractor tows any Semi. The pointers refer into models and hold only
  // while that vector is unchanged.
  for (const VehicleModel& motor : models)
    for (const VehicleModel& towed : models)
    {
      const bool couples = (motor.type == "Medium" && towed.type == "Trailer" &&
                            PayloadWeight(towed) <= PayloadWeight(motor)) ||
                           (motor.type == "Heavy" && towed.type == "Semi");
      if (couples)
        pairs.emplace_back(&motor, &towed);
    }
  return pairs;
}

Clip VehicleClip(const VehicleModel& model, const VehicleModel* trailer)
{
  std::string name = "Vehicle_" + std::to_string(model.id);
  double length = Length(model);
  if (trailer != nullptr)
  {
    name += "+" + std::to_string(trailer->id);
    // A combination is as long as the motor or as the coupling offset plus the trailer, whichever
    // is greater: a tractor with a 13.6 m semi gives max(5.9, 2.75 + 13.6) = 16.35 m.
    length = std::max(length, CouplingOffset(model) + Length(*trailer));
  }
  // Pixels per metre, at most 30, leaving 24 units of margin across the scene's width.
  const double scale = std::min(30.0, (SceneWidth - 24) / length);
  // Centres the vehicle: its front is half its drawn length right of the middle.
  const double front = (SceneWidth + length * scale) / 2;
  // Copies of the models, captured by value, so the clip does not depend on the vector they came
  // from.
  const VehicleModel motor = model;
  const VehicleModel towed = trailer != nullptr ? *trailer : VehicleModel();
  const bool combination = trailer != nullptr;
  const auto draw = [=](cairo_t* cr, cairo_surface_t*, int, double phase) {
    // The context is reused for every frame, so the transform is reset before scaling scene units
    // to the clip's pixels.
    cairo_identity_matrix(cr);
    cairo_scale(cr, VehicleHeight / SceneHeight, VehicleHeight / SceneHeight);
    const Side side = {cr, front, Ground, scale};
    if (!motor.IsMotor())
    {
      // Parked: the marker lights blink, the rest stands still.
      ParkingArea(cr, scale);
      // A parked towed model's marker lights blink twice per loop; everything else stays still.
      TowedVehicle(side, motor, false, Lit(phase, 2) ? 1.0 : 0.0);
      return;
    }
    Motorway(cr, scale, phase);
    // A drawbar runs under the truck's rear, a semi-trailer lies over the tractor's frame.
    if (combination && motor.type != "Heavy")
      TowedVehicle(side.Behind(CouplingOffset(motor)), towed, true, 1.0);
    MotorVehicle(side, motor, 1.0);
    if (combination && motor.type == "Heavy")
      TowedVehicle(side.Behind(CouplingOffset(motor)), towed, true, 1.0);
  };
  // 2 × Fps frames, so each vehicle clip loops every 2 seconds.
  return {name, 2 * Fps, draw, Quality, VehicleWidth, VehicleHeight};
}
} // namespace VideoClips
