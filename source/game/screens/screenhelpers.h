#pragma once
// The screens' shared helpers: the reason of a refusal, the value beside a label, the driver and
// servicing choices of a vehicle, the station rows of a tour, the driving-order choice, a job or
// tour on the screen's map, the clip of a vehicle in the screen's video window, the texts of tour
// states and of late jobs (screenhelpers.cpp); the occupancy calendar, the cost and gain texts and the staff and
// reward pictures (screenhelperscalendar.cpp). Each finds the calling screen's windows by their
// name parts.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/gameplay/refusal.h"
#include "game/gui/multicolumncombobox.h"

#include <vector>

namespace CEGUI
{
class GridView;
class Window;
} // namespace CEGUI

namespace Game
{
class Instance;
class OccupancyList;
} // namespace Game

class ImageLoader;
class ScreenHandler;
struct MapStop;
class StopList;

/// Tells the player in an information dialog why the game refused a decision, by the reason's
/// one text (Game::RefusalText).
void ShowRefusal(Game::Refusal refusal);
/// The same dialog with the screen's own words: the reason's text set among the vehicles or the
/// driver it concerns, or the notice that what the screen showed has changed since.
void ShowRefusal(const F::String& text);
/// Shows the value in the window beside its label, or "–" while there is none yet, so that no
/// label stands beside an empty place; a window that shows it already is left alone.
void ShowValue(CEGUI::Window* window, const F::String& value);
/// Empties the box's list and the shown item.
void ClearMultiColumnCombo(CEGUI::MultiColumnCombobox* combo);
/// Selects the row of the id (none for -1), else the first row; selecting runs the grid's
/// selection handler. False for an empty grid, whose screen then calls its handler itself.
bool SelectRowOrFirst(CEGUI::GridView* grid, int id);
/// Fills the driver boxes of slots 0 and 1 with the drivers who may take them at the date
/// (each slot's dataset is requeried in place); a box is enabled while the player's operations
/// allow another choice than the shown one. Vehicle -1 empties and disables both.
void FillDriverCombos(F::Ptr<F::Db::Dataset> (&driverData)[2], const ScreenHandler* screen, int vehicleId,
                      F::DateTime date);
/// "<condition> (<km> km)" for condition class 0 (best) .. Game::Condition::Irreparable; "Neu" for a
/// mileage that makes a vehicle new (Game::Vehicle::IsNewAt).
F::String FormatServiceInterval(int conditionClass, float mileage);
/// The condition text and the servicing choice of the vehicle (and its connected vehicle) on
/// the date; the minimum date stands for the vehicle's next possible servicing start from now.
/// A coupled pair's condition text has a line for each, "<kind>: <condition> (<km> km)", the
/// motor vehicle's first. The choice offers the classes the player's operations allow that day
/// besides the one planned; with none allowed it says that no servicing is possible.
void FillServiceCombo(F::DateTime date, int vehicleId, const ScreenHandler* screen);
/// The four station rows and the final-stop window of a tour; the schedule, when given, holds
/// one arrival per stop, and departures then one departure per stop (Game::Instance::
/// EstimateStationDates).
void FillTourStationList(const StopList& stops, const ScreenHandler* screen, const F::Array<F::DateTime>* schedule,
                         const F::Array<F::DateTime>* departures);
/// Text, lateness colour and tooltip of one station window: the tour arrives at the date and
/// departs, after any wait and its loading or unloading, at departure, when a delivery is judged.
void FormatStationTime(const F::String& tooltip, F::DateTime date, F::DateTime departure, CEGUI::Window* station,
                       const MapStop& stop, const F::String& stationName);

/// The four driving orders of the assignment box.
void FillDrivingOrderCombo(const ScreenHandler* screen);
/// Selects the instance's driving order, enabled while the player's operations allow changing
/// it (instance -1: empty and disabled).
void ShowDrivingOrder(int instanceId, const ScreenHandler* screen);
/// Sets the driving order chosen in the assignment box through the player's operations; their
/// answer (None, and nothing changed, with nothing chosen).
Game::Refusal ApplyDrivingOrder(int instanceId, const ScreenHandler* screen);

/// The job's route on the map, through the instance's tour when one is given (-1 for none), with
/// the names of its pickup and delivery before all others; job -1 centres the map on the
/// headquarters.
void ShowJobOnMap(int instanceId, int jobId, const ScreenHandler* screen);
/// The running tour followed on the map, else the planned route, with the names of the cities
/// `namedFirst` before all others; -1 centres on the headquarters.
void ShowInstanceOnMap(int instanceId, const ScreenHandler* screen, const std::vector<int>& namedFirst = {});

/// The clip "Vehicle_<model>[+<trailer model>].ogg" under video/, or static.ogg when there is
/// none; a clip already playing is left running.
void PlayVehicleClip(const ScreenHandler* screen, int modelId, int trailerModelId);
/// The clip of a dealer offer's model (-1: static).
void PlayVehicleOfferClip(int offerId, const ScreenHandler* screen);
/// The clip of a fleet row's vehicle with its connected vehicle, motor vehicle first.
void PlayFleetVehicleClip(const F::Ptr<F::Db::Dataset>& dataset, int rowIndex, const ScreenHandler* screen);

/// The text of a running tour's state, with "(bis ...)" for the states that end at a date;
/// empty for states without a text.
F::String GetTourStateText(int tourState, F::DateTime endDate);
/// Colours a combo-box row and sets its tooltip when the job delivered at the date would be late;
/// the date is when the delivery is judged, the departure from its stop.
void FormatJobLateness(CEGUI::MultiColumnCombobox::Item* item, int jobId, F::DateTime deliveryDate);
/// Fills the box of a job slot with a job of the tour: its row, coloured where the tour's plan
/// delivers it late, and while the player's operations allow taking it off the tour (its cargo
/// is not on board) the choice to reschedule it. True when the box offers that choice.
bool FillTourJobSlot(CEGUI::MultiColumnCombobox* box, F::Ptr<F::Db::Dataset>& data, const Game::Instance& instance,
                     int jobId);

/// Paints the occupancies into the screen's calendar over its 35 shown days.
void GetOccupancyIcon(const ScreenHandler* screen, const Game::OccupancyList& occupancies);
/// Fills the legend under the calendar ("key_0" ...): the colour and icon of each kind of day
/// with its text.
void ShowOccupancyLegend(const ScreenHandler* screen);
/// Sets the calendar's tooltip for the day under the point (screen pixels).
void GetCalendarCellDate(const ScreenHandler* screen, const CEGUI::Vector2f& point,
                         const Game::OccupancyList& occupancies);
/// The cost and gain texts; without a positive cost both show "–" in the normal colour.
void ShowShippingCostAndGain(const ScreenHandler* screen, float cost, float gain);
/// The staff photo's file, data folder + "gui/imagesets/staff/NNNN.jpg".
F::String GetStaffImagePath(int imageId);
/// The photo's image property text once loaded; empty while loading or after a failed load.
F::String LoadStaffImage(int imageId, ImageLoader* imageLoader);
/// The reward picture's file (its locked form when locked); empty for a negative id.
F::String GetRewardImagePath(int rewardId, bool locked);
