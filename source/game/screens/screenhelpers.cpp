// The screens' vehicle, driver and tour helpers.
#include "game/screens/screenhelpers.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/uri.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/comboboxex.h"
#include "game/gui/gridview.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenregistry.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
/// The row count of the station list: a pickup and a delivery for each job a tour may hold.
constexpr int NumStationRows = 2 * Game::Const::MaxNumJobs;
// -1 as unsigned marks items that stand for no record: placeholders, "keep" and the driving
// orders.
constexpr unsigned NoItemId = static_cast<unsigned>(-1);

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

void SetTextColour(CEGUI::Window* window, std::uint32_t argb)
{
  // The ARGB value is written through the window's property, as text.
  window->setProperty("NormalTextColour", CEGUI::PropertyHelper<CEGUI::Colour>::toString(CEGUI::Colour(argb)));
}

/// Lets the window under the mouse show its own new tooltip text when it shares a tooltip that
/// targets another one. A window the mouse is not over takes no tooltip: it would pop up away
/// from the mouse and stay, over other screens and the menus, until the mouse moved.
void AttachTooltip(CEGUI::Window* window)
{
  CEGUI::Tooltip* tooltip = window->getTooltip();
  // The tooltip moves only when it shows another window's text and the mouse is over this window.
  if (tooltip != nullptr && tooltip->getTargetWindow() != window &&
      window->getGUIContext().getWindowContainingMouse() == window)
    tooltip->setTargetWindow(window);
}

/// Whether the employee is bound, at the date, to a vehicle other than this one.
bool BoundElsewhere(int staffId, int vehicleId, F::DateTime date)
{
  // An employee not on the hired table has no bindings to ask for.
  if (!TramixDb::Instance()->HasRow(TableId::StaffHired, staffId))
    return false;
  // Id(0) of the binding at the date is the bound vehicle, -1 when there is none.
  const int boundVehicle = Game::Staff(staffId).VehicleBindings().At(date).Id(0);
  return boundVehicle > -1 && boundVehicle != vehicleId;
}

// Fills one driver slot's box from the drivers the planning query lists for that vehicle, slot and
// date, selects the bound one and enables the box only when another choice can be bound.
void FillDriverCombo(F::Ptr<F::Db::Dataset>& data, CEGUI::MultiColumnCombobox* combo, int slot, int vehicleId,
                     int boundStaffId, F::DateTime date)
{
  ClearMultiColumnCombo(combo);
  bool canStayEmpty = false;
  Game::PlanningQueries::QueryAssignableDrivers(vehicleId, slot, date, &canStayEmpty, data);
  // The dataset is set on first use; later calls only refresh, as the query refills the same
  // dataset.
  if (combo->GetDataset() != data)
    combo->SetDataset(data);
  else
    combo->Refresh();

  int selection = -1;
  if (combo->getItemCount() == 0)
  {
    // An empty list shows one disabled placeholder that explains why.
    combo->addItem(UiUtil::CreatePlaceholderItem(Text(AssignmentNotPossible), NoItemId, Alignment::Centered));
    combo->setEnabled(false);
    selection = 0;
  }
  else
  {
    const int numRows = combo->getItemCount();
    for (int i = 0; i < numRows; ++i)
    {
      CEGUI::ListboxItem* item = combo->getListboxItemFromIndex(static_cast<size_t>(i));
      const int staffId = static_cast<int>(item->getID());
      // With nobody bound, the first driver is the default. Otherwise it is the bound one's row.
      // If the bound driver is not listed, nothing is selected.
      if (boundStaffId == -1 ? i == 0 : staffId == boundStaffId)
        selection = i;
      // Drivers bound elsewhere stay listed so the player sees why a choice would move them.
      if (BoundElsewhere(staffId, vehicleId, date))
        if (auto* row = dynamic_cast<CEGUI::MultiColumnCombobox::Item*>(item))
          row->SetTextColour(CEGUI::Colour(ColourVeryLate), -1);
    }
    if (canStayEmpty)
    {
      // A slot that may stay empty gets a "no driver" entry at the front. A found bound row moves
      // down by one. With nobody bound, index 0 now selects this entry. Example: bound driver at
      // row 1 becomes row 2.
      combo->insertItemAtFront(
        UiUtil::CreatePlaceholderItem(Text(slot == 0 ? NoDriver : NoCoDriver), NoItemId, Alignment::Centered));
      if (boundStaffId != -1 && selection != -1)
        ++selection;
    }
    // The box offers a choice while the operations allow binding another than the shown driver.
    const Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
    bool choice = false;
    for (int i = 0; i < combo->getItemCount() && !choice; ++i)
    {
      const auto itemId = static_cast<int>(combo->getListboxItemFromIndex(static_cast<size_t>(i))->getID());
      // The placeholder's ID, -1 as int, is checked like a driver, so offering to unbind counts as
      // a choice.
      choice = i != selection && operations.CanBindDriver(vehicleId, slot, itemId, date) == Game::Refusal::None;
    }
    combo->setEnabled(choice);
  }
  // A selection of -1, or one past the list, selects nothing.
  if (selection >= 0 && selection < combo->getItemCount())
    combo->selectItemAtIndex(static_cast<unsigned>(selection));
  const CEGUI::ListboxItem* selected = combo->getSelectedItem();
  // The box takes the selected item's tooltip, or none.
  combo->setTooltipText(selected != nullptr ? selected->getTooltipText() : CEGUI::String());
}

/// "<text>" of the condition class, 0 (best) .. Irreparable.
const F::String& ConditionText(int conditionClass)
{
  F_ASSERT_MSG(Game::Condition::IsServiceClass(conditionClass), "a condition class lies in 0..Irreparable");
  // The texts follow ConditionExcellent in class order, so class 0 gives ConditionExcellent.
  return Loca::Instance()->GetString(StringId::Offset(conditionClass, &ConditionExcellent));
}

void AddServiceItem(CEGUI::Combobox* combo, const StringId& text, int conditionClass)
{
  F::String itemText = Text(text);
  itemText.Replace("${condition}", ConditionText(conditionClass));
  // The item ID is the condition class, which the service box selects by.
  combo->addItem(UiUtil::CreateTextItem(itemText, static_cast<unsigned>(conditionClass), Alignment::Left));
}

F::String StationName(const MapStop& stop)
{
  // A stop off a city is a transfer point and shows a generic text; a city shows the name of its
  // first node.
  if (!stop.pos.IsCity())
    return Text(CargoTransfer);
  return Game::Map::Instance()->CityName(stop.pos.node1);
}

MapWindow* ScreenMap(const ScreenHandler* screen) { return static_cast<MapWindow*>(GetMapWindow(screen)); }

const StringId& VehicleKind(const Game::Vehicle& vehicle)
{
  // Types without their own text show as a truck.
  switch (vehicle.Type())
  {
  case Game::VehicleType::Heavy:
    return VehicleKindSemiTruck;
  case Game::VehicleType::Trailer:
    return VehicleKindTrailer;
  case Game::VehicleType::Semi:
    return VehicleKindSemiTrailer;
  default:
    return VehicleKindTruck;
  }
}

/// One line of a coupled pair: "<kind>: <condition> (<km> km)", or "<kind>: Neu".
F::String KindConditionMileage(const Game::Vehicle& vehicle)
{
  F::String text = Text(ServiceKindConditionMileage);
  text.Replace("${kind}", Text(VehicleKind(vehicle)));
  // The condition part is "new" for a vehicle that has not driven, as FormatServiceInterval
  // decides.
  text.Replace("${condition}", FormatServiceInterval(vehicle.Condition(), vehicle.Mileage()));
  return text;
}

int HeadquarterCity() { return Game::Manager::Instance()->HeadquarterCityId(); }

CEGUI::Combobox* AssignmentBox(const ScreenHandler* screen) { return static_cast<CEGUI::Combobox*>(GetAssignmentWindow(screen)); }
} // namespace

void ClearMultiColumnCombo(CEGUI::MultiColumnCombobox* combo)
{
  // The item box first, as it shows one of the list's items.
  if (combo->getItemCount() > 0)
    combo->getItembox()->setItem(nullptr);
  // Resetting the list empties it; the item box no longer refers to any of the removed items.
  combo->getDropList()->resetList();
}

bool SelectRowOrFirst(CEGUI::GridView* grid, int id)
{
  // An id of -1, or one not in the grid, falls back to the first row; only an empty grid gives
  // false.
  if (id != -1 && grid->selectRowWithID(static_cast<unsigned>(id)))
    return true;
  if (grid->getRowCount() == 0)
    return false;
  grid->selectFirstRow();
  return true;
}

void ShowRefusal(Game::Refusal refusal) { ShowRefusal(Text(Game::RefusalText(refusal))); }

// An info dialog without title or handler.
void ShowRefusal(const F::String& text) { UiUtil::ShowInfoDialog(F::String(), text, CEGUI::Event::Subscriber()); }

void ShowValue(CEGUI::Window* window, const F::String& value)
{
  // An empty value shows the localized Empty text. The window is set only when its text would
  // change.
  const CEGUI::String text = (value.IsEmpty() ? Text(Empty) : value).AsCeguiString();
  if (window->getText() != text)
    window->setText(text);
}

void FillDriverCombos(F::Ptr<F::Db::Dataset> (&driverData)[2], const ScreenHandler* screen, int vehicleId,
                      F::DateTime date)
{
  // Without a vehicle both boxes are emptied, lose their tooltips and are disabled.
  if (vehicleId == -1)
  {
    for (int slot = 0; slot < 2; ++slot)
    {
      auto* combo = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, slot));
      ClearMultiColumnCombo(combo);
      combo->setTooltipText(CEGUI::String());
      combo->setEnabled(false);
    }
    return;
  }
  const Game::Vehicle vehicle(vehicleId);
  // One binding holds both slots: Id(0) is the driver and Id(1) the co-driver.
  const TimedIdList<Id2>::Binding bound = vehicle.DriverBindingAt(date);
  for (int slot = 0; slot < 2; ++slot)
    FillDriverCombo(driverData[slot], static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, slot)), slot,
                    vehicleId, bound.Id(slot), date);
}

F::String FormatServiceInterval(int conditionClass, float mileage)
{
  // A vehicle that has not driven yet is new, not the best class of a used one.
  if (Game::Vehicle::IsNewAt(mileage))
    return Text(NewVehicle);
  F::String text = Text(ServiceConditionMileage);
  text.Replace("${condition}", ConditionText(conditionClass));
  // The formatter cuts the fraction; the player reads whole kilometres rounded.
  text.Replace("${km}", F::String::FormatNumber(std::round(mileage), 0, u',', u'.', 0));
  return text;
}

// Fills the service box with the condition classes the vehicle can be serviced to on the date. It
// shows the current condition, for both vehicles of a coupled pair, and selects the planned
// service or the first entry.
void FillServiceCombo(F::DateTime date, int vehicleId, const ScreenHandler* screen)
{
  auto* combo = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(screen));
  F::String condition;
  combo->resetList();
  // The list and text are emptied first, so a vehicle of -1 leaves the box empty.
  combo->setText(CEGUI::String());

  bool possible = false;
  if (vehicleId >= 0)
  {
    const Game::Vehicle vehicle(vehicleId);
    // A higher class is a worse condition, so the pair's worse vehicle decides the choices.
    int worse = vehicle.Condition();
    condition = FormatServiceInterval(worse, vehicle.Mileage());
    const int connectedId = vehicle.ConnectionId();
    if (connectedId >= 0)
    {
      // A coupled pair: a line for each, which names its kind, the motor vehicle first.
      const Game::Vehicle connected(connectedId);
      // The vehicle itself comes first unless only the coupled one is a truck.
      const bool motorFirst = vehicle.IsTruck() || !connected.IsTruck();
      condition = KindConditionMileage(motorFirst ? vehicle : connected) + "\n" +
                  KindConditionMileage(motorFirst ? connected : vehicle);
      worse = std::max(worse, connected.Condition());
    }

    if (date == F::DateTime::MinValue)
      date = vehicle.NextServiceSlot(Game::Manager::Instance()->Now());
    const Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
    bool allowed[Game::Condition::Count] = {};
    // Each class from the current one, capped at the last, down to the best is checked. At least
    // one must be allowed for the box to offer anything.
    for (int wanted = std::min(worse, Game::Condition::Count - 1); wanted >= 0; --wanted)
    {
      allowed[wanted] = operations.CanServiceVehicle(vehicleId, wanted, date) == Game::Refusal::None;
      possible = possible || allowed[wanted];
    }
    if (possible)
    {
      // -2 stands for "no service planned". A running service gives its target class, and a
      // service starting on the same day gives its class.
      int planned = -2;
      if (date < vehicle.ServiceUntil())
        planned = vehicle.ConditionAfterService();
      else if (vehicle.NextServiceDate().since.Date() == date.Date())
        planned = vehicle.ServiceCondition();
      const bool isPlanned = planned != -2;
      if (!isPlanned)
        combo->addItem(UiUtil::CreateTextItem(Text(ServiceKeep), NoItemId, Alignment::Left));
      // The planned class stays shown even where the operations would not plan it anew.
      for (int wanted = std::min(worse, Game::Condition::Count - 1); wanted >= 0; --wanted)
        if (allowed[wanted] || wanted == planned)
          AddServiceItem(combo, wanted == worse ? ServiceMaintainCondition : ServiceToConditon, wanted);
      if (!isPlanned || !combo->selectItemWithID(static_cast<unsigned>(planned)))
        combo->setItemSelectState(static_cast<size_t>(0), true);
    }
  }
  ShowValue(GetConditionWindow(screen), condition);
  if (!possible)
    combo->setText(Text(ServiceNotPossible).AsCeguiString());
  // A single entry is no choice, so the box is enabled only with two or more.
  combo->setEnabled(combo->getItemCount() > 1);
}

void FillTourStationList(const StopList& stops, const ScreenHandler* screen, const F::Array<F::DateTime>* schedule,
                         const F::Array<F::DateTime>* departures)
{
  F_ASSERT_MSG((schedule == nullptr) || (stops.Size() == schedule->Size()),
               "(schedule == nullptr) || (stations.Size() == schedule->Size())");
  F_ASSERT_MSG((schedule == nullptr) || ((departures != nullptr) && (departures->Size() == schedule->Size())),
               "a schedule has a departure for every arrival");
  int row = 0;
  int pickups = 0;
  int deliveries = 0;
  // Only pickups and deliveries take a row, up to two per job. The schedule is indexed by stop,
  // not by row, and the End stop ends the list.
  for (int i = 0; i < stops.Size() && row < NumStationRows; ++i)
  {
    const MapStop& stop = stops[i];
    if (stop.type == StopType::End)
      break;
    if (stop.type != StopType::Pickup && stop.type != StopType::Delivery)
      continue;
    const F::String name = StationName(stop);
    CEGUI::Window* route = GetRouteWindow(screen, row);
    if (schedule != nullptr)
    {
      const F::DateTime date = (*schedule)[i];
      // The weekday text is the day's offset from DaySunday.
      const F::String label = Loca::Instance()->GetString(StringId::Offset(date.DayOfWeek(), &DaySunday)) + ", " +
                              Loca::FormatDate(9, date);
      FormatStationTime(label, date, (*departures)[i], route, stop, name);
    }
    else
    {
      route->setText(name.AsCeguiString());
      SetTextColour(route, ColourNormal);
      route->setTooltipText(CEGUI::String());
    }
    route->setVisible(true);
    const bool pickup = stop.type == StopType::Pickup;
    // Pickups and deliveries are numbered separately: "Pickup 1", "Delivery 1", "Pickup 2".
    const int number = pickup ? ++pickups : ++deliveries;
    CEGUI::Window* caption = GetCaptionRouteWindow(screen, row);
    caption->setText((Text(pickup ? PickupCaption : DeliveryCaption) + F::String::FromFormat("%d", number)).AsCeguiString());
    caption->setVisible(true);
    GetRouteArrowWindow(screen, row)->setVisible(true);
    ++row;
  }
  // Rows left over from a longer tour are hidden.
  for (int r = row; r < NumStationRows; ++r)
  {
    GetRouteWindow(screen, r)->setVisible(false);
    GetCaptionRouteWindow(screen, r)->setVisible(false);
    GetRouteArrowWindow(screen, r)->setVisible(false);
  }

  // The row window one past the station rows shows the final stop.
  CEGUI::Window* finalStop = GetRouteWindow(screen, NumStationRows);
  // A tour that does not end in an End stop shows no final stop.
  if (stops.IsEmpty() || stops.Back().type != StopType::End)
  {
    finalStop->setVisible(false);
    return;
  }
  CEGUI::Window* first = GetRouteWindow(screen, 0);
  if (row > 0)
  {
    // The final stop sits one layout step beyond the last used row. It is lowered by half the
    // difference between row and font height, rounded up. Example: height 30 and font 17 give 7
    // pixels.
    const CEGUI::UVector2 step = GetRouteWindow(screen, 1)->getPosition() - first->getPosition();
    const CEGUI::Window* last = GetRouteWindow(screen, row - 1);
    float lineHeight = 0.0f;
    if (const CEGUI::Font* font = finalStop->getFont())
      lineHeight = font->getFontHeight();
    const float drop = std::ceil((first->getPixelSize().d_height - lineHeight) / 2.0f);
    finalStop->setPosition(CEGUI::UVector2(last->getXPosition() + step.d_x, last->getYPosition() + cegui_absdim(drop)));
  }
  else
    finalStop->setPosition(first->getPosition());
  finalStop->setText(Game::Map::Instance()->CityName(stops.Back().pos.node1).AsCeguiString());
  // Its tooltip is the last scheduled date, or empty without a schedule.
  finalStop->setTooltipText(schedule != nullptr && !schedule->IsEmpty() ? Loca::FormatDate(9, schedule->Back()).AsCeguiString()
                                                                     : CEGUI::String());
  finalStop->setVisible(true);
}

// Shows a station's name coloured by its timing, with a tooltip of the given label plus a note
// such as waiting, late or very late, and how long.
void FormatStationTime(const F::String& tooltip, F::DateTime date, F::DateTime departure, CEGUI::Window* station,
                       const MapStop& stop, const F::String& stationName)
{
  std::uint32_t colour = ColourNormal;
  const StringId* note = nullptr;
  F::TimeSpan duration;
  const F::DateTime working = Game::NextWorkingTime(date);
  const bool isWorkingTime = Game::IsWorkingTime(date);
  if (stop.type == StopType::Pickup || stop.type == StopType::Delivery)
  {
    const Game::Job job(stop.id);
    const F::DateTimeRange window = job.StopRange(stop.type);
    // Negative means the working time falls before the stop's window, zero inside it and positive
    // after it, with the given tolerance.
    const int place = window.Compare(working, F::TimeSpan(0, 0, 1, 0));
    // The client judges a delivery when its unloading ends, after any wait: a tour that
    // arrives in time but unloads after the window is shown late, as it will be paid.
    const Game::JobState::Code delivered =
      stop.type == StopType::Delivery ? job.DeliveryResult(departure, nullptr) : Game::JobState::Delivered;
    if (delivered != Game::JobState::Delivered)
    {
      const bool veryLate = delivered == Game::JobState::DeliveredVeryLate;
      note = veryLate ? &VeryLateDelivery : &LateDelivery;
      colour = veryLate ? ColourVeryLate : ColourLate;
      // A late delivery's duration counts from the window's end to the end of unloading.
      duration = departure - window.until;
    }
    else if (place < 0 || (place == 0 && !isWorkingTime))
    {
      note = &TourWaiting;
      colour = ColourWaiting;
      // Waiting runs until the window opens, or, inside the window outside working time, until
      // working time resumes.
      duration = place < 0 ? window.since - date : working - date;
    }
    else if (place > 0 && stop.type == StopType::Pickup)
    {
      note = &Late;
      colour = ColourLate;
      // Only a pickup is late from its arrival; a delivery is judged by the result above.
      duration = working - window.until;
    }
  }
  F::String text = tooltip;
  if (note != nullptr)
  {
    // With a label the note is added in parentheses; without one it stands alone.
    if (!tooltip.IsEmpty())
      text += " (";
    text += Text(*note);
    // The duration is added only when it is positive.
    if (duration > F::TimeSpan())
      text += F::String::FromUtf8(" \u2015 ") + DataUtil::DurationText(duration);
    if (!tooltip.IsEmpty())
      text += ")";
  }
  // The tooltip is moved to this window before its text changes, so a shared tooltip under the
  // mouse shows the new text.
  AttachTooltip(station);
  station->setText(stationName.AsCeguiString());
  SetTextColour(station, colour);
  station->setTooltipText(text.AsCeguiString());
}

void FillDrivingOrderCombo(const ScreenHandler* screen)
{
  CEGUI::Combobox* combo = AssignmentBox(screen);
  combo->resetList();
  // The order matters: an item's index is the flags' value, 0 for both limits kept up to 3 for
  // both ignored.
  for (const StringId* text : {&FollowSpeedLimitDrivingTime, &IgnoreSpeedLimit, &IgnoreDrivingTime, &IgnoreSpeedLimitDrivingTime})
    combo->addItem(UiUtil::CreateTextItem(Text(*text), NoItemId, Alignment::Left));
}

void ShowDrivingOrder(int instanceId, const ScreenHandler* screen)
{
  CEGUI::Combobox* combo = AssignmentBox(screen);
  if (instanceId == -1)
  {
    combo->setText(CEGUI::String());
    combo->setEnabled(false);
    return;
  }
  const Game::Instance instance(instanceId);
  // The choice's index is the flags' value: bit 0 the speed limit, bit 1 the driving time.
  const int flags = instance.DriverAssignment() & (Game::Instance::IgnoreSpeedLimit | Game::Instance::IgnoreDrivingTime);
  const bool enabled =
    Game::Manager::Instance()->Operations().CanSetDrivingOrder(instanceId, flags) == Game::Refusal::None;
  // A driving order that may not be set shows as index 0 in a disabled box.
  const int order = enabled ? flags : 0;
  combo->setEnabled(enabled);
  combo->clearAllSelections();
  // The guard keeps a list not yet filled from being indexed.
  if (order < static_cast<int>(combo->getItemCount()))
    combo->setItemSelectState(static_cast<size_t>(order), true);
}

Game::Refusal ApplyDrivingOrder(int instanceId, const ScreenHandler* screen)
{
  CEGUI::Combobox* combo = AssignmentBox(screen);
  const CEGUI::ListboxItem* selected = combo->getSelectedItem();
  // A list emptied under the player chose nothing to change.
  if (selected == nullptr)
    return Game::Refusal::None;
  const int index = static_cast<int>(combo->getItemIndex(selected));
  // Any index outside 1 to 3 sets order 0, following both limits.
  const int order = index >= 1 && index <= 3 ? index : 0;
  return Game::Manager::Instance()->Operations().SetDrivingOrder(instanceId, order);
}

void ShowJobOnMap(int instanceId, int jobId, const ScreenHandler* screen)
{
  MapWindow* map = ScreenMap(screen);
  if (jobId == -1)
  {
    map->ShowCity(HeadquarterCity());
    return;
  }
  const Game::Job job(jobId);
  // Of the tour's cities, the chosen job's own always carry their names.
  const std::vector<int> ends{job.PickupCityId(), job.DeliveryCityId()};
  // An assigned job is shown with its whole tour.
  if (job.IsAssigned())
  {
    ShowInstanceOnMap(job.InstanceId(), screen, ends);
    return;
  }
  if (instanceId == -1)
  {
    // Without a tour the route runs headquarters, pickup, delivery and back to headquarters.
    const MapPosition home(HeadquarterCity());
    F::Array<MapPosition> route;
    route.Append(home);
    route.Append(MapPosition(job.PickupCityId()));
    route.Append(MapPosition(job.DeliveryCityId()));
    route.Append(home);
    map->ShowRoute(route, ends);
  }
  else
    map->ShowRoute(Game::Instance(instanceId).RouteWithJob(jobId).Positions(), ends);
}

void ShowInstanceOnMap(int instanceId, const ScreenHandler* screen, const std::vector<int>& namedFirst)
{
  MapWindow* map = ScreenMap(screen);
  if (instanceId == -1)
  {
    map->ShowCity(HeadquarterCity());
    return;
  }
  // When the map cannot focus the tour it draws the tour's route instead.
  if (!map->FocusTour(instanceId, namedFirst))
    map->ShowRoute(Game::Instance(instanceId).Route().Positions(), namedFirst);
}

void PlayVehicleClip(const ScreenHandler* screen, int modelId, int trailerModelId)
{
  const F::String folder = StateHost::Instance()->DataFolder() + "video/";
  F::String file;
  if (modelId >= 0)
  {
    // Example: model 12 pulling model 30 looks for "Vehicle_12+30.ogg". A missing file falls back
    // to the static clip.
    file = folder + F::String::FromFormat("Vehicle_%d", modelId);
    if (trailerModelId >= 0)
      file += F::String::FromFormat("+%d", trailerModelId);
    file += ".ogg";
    if (!F::Io::IoDevice::Instance()->FileExists(F::Io::URI(file)))
      file.Clear();
  }
  if (file.IsEmpty())
    file = folder + CEGUI::VideoWindow::StaticClip;
  auto* video = static_cast<CEGUI::VideoWindow*>(GetVideoWindow(screen));
  // The clip starts only when it differs from the one playing, so repeated calls do not restart
  // it.
  if (video->GetVideoUri().AsString() != F::Io::URI(file).AsString())
    video->PlayNow(file, 0.0f);
}

void PlayVehicleOfferClip(int offerId, const ScreenHandler* screen)
{
  // The offer's type ID is the model; no offer plays the static clip.
  const int modelId =
    offerId >= 0 ? TramixDb::Instance()->GetTableRow(TableId::VehiclesOffer, offerId).GetInt(Attr::TypeId) : -1;
  PlayVehicleClip(screen, modelId, -1);
}

void PlayFleetVehicleClip(const F::Ptr<F::Db::Dataset>& dataset, int rowIndex, const ScreenHandler* screen)
{
  int modelId = -1;
  int trailerModelId = -1;
  // A missing dataset or a row out of range plays the static clip.
  if (dataset.IsValid() && rowIndex >= 0 && rowIndex < dataset->Values()->NumRows())
  {
    F::Ptr<F::Db::Dataset> data = dataset;
    const Game::Vehicle vehicle(data, rowIndex);
    modelId = vehicle.TypeId();
    const int connectedId = vehicle.ConnectionId();
    // Only a coupled vehicle in the fleet adds a second model.
    if (Game::Vehicle::IsInFleet(connectedId))
    {
      trailerModelId = Game::Vehicle(connectedId).TypeId();
      // The motor vehicle's model comes first in the clip's name.
      if (vehicle.Type() == Game::VehicleType::Trailer || vehicle.Type() == Game::VehicleType::Semi)
        std::swap(modelId, trailerModelId);
    }
  }
  PlayVehicleClip(screen, modelId, trailerModelId);
}

F::String GetTourStateText(int tourState, F::DateTime endDate)
{
  // Waiting, paused and servicing also name when they end; the other states show their text alone.
  const struct
  {
    Game::TourState::Code state;
    const StringId* text;
    bool withEnd;
  } states[] = {{Game::TourState::Active, &TourActive, false},
                {Game::TourState::Paused, &TourPaused, true},
                {Game::TourState::Waiting, &TourWaiting, true},
                {Game::TourState::Servicing, &TourServicing, true},
                {Game::TourState::Load, &TourLoad, false},
                {Game::TourState::Unload, &TourUnload, false},
                {Game::TourState::Police, &TourPoliceCheck, false},
                {Game::TourState::AccidentMinor, &TourAccidentMinor, false},
                {Game::TourState::AccidentMajor, &TourAccidentMajor, false},
                {Game::TourState::AccidentDisastrous, &TourAccidentDisastrous, false}};
  for (const auto& entry : states)
  {
    if (entry.state != tourState)
      continue;
    if (!entry.withEnd)
      return Text(*entry.text);
    F::String until;
    // The end's date is left out when it falls on today; only its time is shown then.
    if (endDate.Date() != Game::Manager::Instance()->Now().Date())
      until = Loca::FormatDate(6, endDate) + " ";
    until += Loca::FormatDate(8, endDate);
    F::String text = Text(TourStateUntil);
    text.Replace("${state}", Text(*entry.text));
    text.Replace("${until}", until);
    return text;
  }
  // A state not in the table gives an empty text.
  return F::String();
}

void FormatJobLateness(CEGUI::MultiColumnCombobox::Item* item, int jobId, F::DateTime deliveryDate)
{
  // A delivery on time leaves the item as it is.
  const Game::JobState::Code result = Game::Job(jobId).DeliveryResult(deliveryDate, nullptr);
  if (result == Game::JobState::DeliveredVeryLate)
  {
    item->SetTextColour(CEGUI::Colour(ColourVeryLate), -1);
    item->setTooltipText(Text(VeryLateDelivery).AsCeguiString());
  }
  else if (result == Game::JobState::DeliveredLate)
  {
    item->SetTextColour(CEGUI::Colour(ColourLate), -1);
    item->setTooltipText(Text(LateDelivery).AsCeguiString());
  }
}

bool FillTourJobSlot(CEGUI::MultiColumnCombobox* box, F::Ptr<F::Db::Dataset>& data, const Game::Instance& instance,
                     int jobId)
{
  // The job's row is queried into the box's dataset, and the box is refreshed to show it.
  TramixDb::Instance()->QueryJob(jobId, data);
  box->Refresh();
  if (box->getItemCount() > 0)
  {
    StopList stops;
    F::Array<F::DateTime> departures;
    instance.EstimateStationDates(&stops, &departures);
    // The estimated end of this job's delivery decides the colour and tooltip of its row.
    for (int i = 0; i < stops.Size() && i < departures.Size(); ++i)
      if (stops[i].type == StopType::Delivery && stops[i].id == jobId)
      {
        FormatJobLateness(static_cast<CEGUI::MultiColumnCombobox::Item*>(box->getListboxItemFromIndex(0)), jobId,
                          departures[i]);
        break;
      }
  }
  // The slot offers taking the job off its tour while the operations allow it.
  if (Game::Manager::Instance()->Operations().CanPlanJob(jobId, -1) != Game::Refusal::None)
    return false;
  // The reschedule entry follows the job's row and carries the ID -1.
  box->addItem(UiUtil::CreatePlaceholderItem(Text(RescheduleJob), static_cast<unsigned>(-1), Alignment::Centered));
  return true;
}
