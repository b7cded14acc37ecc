// The screens' grid and combo-box bindings: each binder is a table of columns over one game
// table, bound through the widget's data connection.
#include "game/screens/gridbindings.h"

#include "framework/core/debug.h"
#include "game/db/databinding.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/db/numberformatterex.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/types.h"
#include "game/gui/dataconnection.h"
#include "game/gui/gridview.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/staffqualificationcomparator.h"
#include "game/gui/tramixcomparators.h"
#include "game/gui/tramixmappings.h"
#include "game/gui/uiutil.h"
#include "game/localization/currencyformattercolored.h"
#include "game/localization/dateformatter.h"
#include "game/localization/loca.h"
#include "game/localization/loyaltyformatter.h"
#include "game/screens/screenhandler.h"

#include <CEGUI/PropertyHelper.h>

#include <initializer_list>
#include <iterator>
#include <map>

using F::Ptr;
using F::Db::DataBinding;
using F::Db::DataComparator;
using F::Db::DataMapping;
using F::Db::Dataset;

namespace
{
// One entry of a dataset's sort order: the column and its direction. NewDataset adds the entries
// in list order, so the first entry is the primary key and later ones only order rows it leaves
// tied.
struct SortKey
{
  const F::Attr::AttrDefBase& attr;
  bool descending;
};

// One widget column. The width is the scale of a UDim with no pixel offset, so it is a share of
// the widget's width; each binder's shares add up to 1, as 0.3 + 0.25 + 0.15 + 0.2 + 0.1 for the
// dealer's offers. A null sort leaves the caption without a sort, and a null tooltip shows none.
struct Column
{
  Ptr<DataBinding> text;
  float width;
  Alignment alignment;
  Ptr<DataComparator> sort;
  Ptr<DataBinding> tooltip;
};

/// The dataset of the table with its sort order, before any query.
Ptr<Dataset> NewDataset(TableId table, std::initializer_list<SortKey> sort, bool allColumns = true)
{
  // The dataset comes from the game database, so every binder must run while that database is
  // open.
  Ptr<Dataset> data = TramixDb::Instance()->CreateDataset(table);
  F_ASSERT_MSG(data.IsValid(), "the game database is open while the screens bind their lists");
  // BindMessageGrid passes false to add only the columns it names itself.
  if (allColumns)
    data->AddAllColumns();
  // The keys keep their list order, so {{TypeId}, {Registration}} sorts by model first and by
  // registration only within one model.
  for (const SortKey& key : sort)
    data->Sort()->AddOrder(key.attr, key.descending);
  return data;
}

/// Replaces the widget's columns and dataset.
Ptr<Dataset> Bind(ScreenHandler* handler, CEGUI::IDataConnection* connection, const Ptr<Dataset>& data,
                  std::initializer_list<Column> columns)
{
  // Without this, binding a widget a second time would add the new columns after the old ones.
  connection->RemoveAllColumns();
  for (const Column& column : columns)
    connection->AddColumn(column.text, CEGUI::UDim(column.width, 0.0f), column.alignment, column.sort, column.tooltip);
  // The grid's captions are hooked only after the columns are in place, because SetupGridView
  // counts them through NumColumns to find each caption window.
  connection->SetDataset(data);
  SetupGridView(connection, handler);
  return data;
}

// A cell that shows the row's own value of the column as it is.
Ptr<DataBinding> Cell(const F::Attr::AttrDefBase& attr, const Ptr<Dataset>& data)
{
  return Ptr<DataBinding>(new DataBinding(attr, data));
}

// The same cell, with its value passed through the formatter, as for money, dates and kilometres.
Ptr<DataBinding> Cell(const F::Attr::AttrDefBase& attr, const Ptr<Dataset>& data,
                      const Ptr<F::Db::ValueFormatter>& formatter)
{
  return Ptr<DataBinding>(new DataBinding(attr, data, formatter));
}

// The mapping is passed as a fresh object and wrapped in a Ptr here, so the binders can write
// `new` inline in their column lists.
Ptr<DataBinding> Mapped(const F::Attr::AttrDefBase& attr, DataMapping* mapping)
{
  return Ptr<DataBinding>(new DataBinding(attr, Ptr<DataMapping>(mapping)));
}

Ptr<DataBinding> Mapped(const F::Attr::AttrDefBase& attr, DataMapping* mapping,
                        const Ptr<F::Db::ValueFormatter>& formatter)
{
  return Ptr<DataBinding>(new DataBinding(attr, Ptr<DataMapping>(mapping), formatter));
}

/// The column Y of the row of `table` whose Id the row's int column X holds.
Ptr<DataBinding> Foreign(const F::Attr::AttrDefBase& shownAs, const Ptr<Dataset>& data,
                         const F::Attr::AttrDefBase& key, TableId table, const F::Attr::AttrDefBase& column)
{
  // Looks the key up in the table's shared dataset by its Id; for example Foreign(Name, data,
  // TypeId, Vehicles, Name) shows the Name of the Vehicles row whose Id equals the row's TypeId.
  return Mapped(shownAs, new F::Db::ForeignKeyDataMapping(data, key, TramixDb::Instance()->Data(table), Attr::Id, column));
}

// Compares two rows by one column of the dataset.
Ptr<DataComparator> By(const Ptr<Dataset>& data, const F::Attr::AttrDefBase& attr)
{
  return Ptr<DataComparator>(new F::Db::AttrComparator(data, attr));
}

// Pairs two comparators into one; nesting Then builds the longer chains, as in
// MakeCargoComparator, where three Then calls join four keys.
Ptr<DataComparator> Then(const Ptr<DataComparator>& first, const Ptr<DataComparator>& second)
{
  return Ptr<DataComparator>(new F::Db::TupleComparator2(first, second));
}

// For columns that hold a game enum type, compared through GameTypeComparator of that type.
template <class T>
Ptr<DataComparator> ByType(const Ptr<Dataset>& data, const F::Attr::AttrDefBase& attr)
{
  return Ptr<DataComparator>(new F::GameTypeComparator<T>(data, attr));
}

/// Rows of `data` by the Vehicles row their TypeId names, ordered by `models`.
Ptr<DataComparator> ByModel(const Ptr<Dataset>& data, const Ptr<Dataset>& vehicles, const Ptr<DataComparator>& models)
{
  // Compares rows of `data` through the Vehicles rows that their TypeId names, using a comparator
  // made over the vehicles dataset.
  return Ptr<DataComparator>(new F::Db::ForeignKeyComparator(data, Attr::TypeId, vehicles, Attr::Id, models));
}

Ptr<F::Db::ValueFormatter> Money()
{
  // Fetched from Loca at each call rather than kept, so every binder uses the formatter Loca holds
  // at bind time.
  return Loca::Instance()->GetCurrencyFormatter();
}

// Named null Ptrs that keep the long column lists readable.
const Ptr<DataBinding> NoTooltip;
const Ptr<DataComparator> NoSort;

/// The sort hook of each caption window. A grid bound again hooks its captions again; the old
/// hook goes first, since a caption hooked twice turns the sort direction twice per click.
std::map<const CEGUI::Window*, CEGUI::Event::Connection> captionHooks;

// Hooks one caption window to sort its grid when the caption is clicked.
void HookCaption(CEGUI::Window* caption, CEGUI::GridView* grid, ScreenHandler* handler)
{
  // Drops the entries whose connection is no longer connected, so the map keeps only live hooks;
  // erase returns the next iterator, which keeps the loop valid while it removes entries.
  for (auto it = captionHooks.begin(); it != captionHooks.end();)
    it = it->second->connected() ? std::next(it) : captionHooks.erase(it);
  // A live hook left from an earlier bind of the same caption is cut before the new one is made.
  auto old = captionHooks.find(caption);
  if (old != captionHooks.end())
    old->second->disconnect();
  // The click goes to the grid's onSortCaptionClicked.
  const CEGUI::Event::Connection hook = caption->subscribeEvent(
    CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&CEGUI::GridView::onSortCaptionClicked, grid));
  captionHooks[caption] = hook;
  // The hook also goes into the screen's event collection.
  handler->Events().Add(hook);
}
} // namespace

// Combo boxes fail the dynamic_cast to GridView, so they get no caption hooks.
bool SetupGridView(CEGUI::IDataConnection* connection, ScreenHandler* handler)
{
  F_ASSERT(connection != nullptr);
  F_ASSERT(handler != nullptr);
  auto* grid = dynamic_cast<CEGUI::GridView*>(connection->GetWindow());
  if (grid == nullptr)
    return false;
  // The property is read as a string and converted to a bool.
  if (!CEGUI::PropertyHelper<bool>::fromString(grid->getProperty("SortingEnabled")))
    return false;
  for (int i = 0; i < connection->NumColumns(); ++i)
  {
    F::String name;
    // The caption name is the grid's name, CaptionInfix and the column index; column 2 of a grid
    // therefore has its caption under that grid's name followed by the infix and "2".
    name.AssignCeguiString(grid->getName() + CEGUI::GridView::CaptionInfix + CEGUI::PropertyHelper<int>::toString(i));
    if (UiUtil::WindowExists(name))
      HookCaption(UiUtil::FindWindow(name), grid, handler);
  }
  return true;
}

// Compares by the model's vehicle type and then by its name, both read from the Vehicles row that
// TypeId points at.
Ptr<DataComparator> MakeVehicleTypeComparator(const Ptr<Dataset>& data)
{
  const Ptr<Dataset> vehicles = TramixDb::Instance()->Data(TableId::Vehicles);
  return ByModel(data, vehicles, Then(ByType<Game::VehicleType>(vehicles, Attr::VehicleType), By(vehicles, Attr::Name)));
}

// Three keys from the model's Vehicles row: cargo type, then unit, then payload.
Ptr<DataComparator> MakePayloadComparator(const Ptr<Dataset>& data)
{
  const Ptr<Dataset> vehicles = TramixDb::Instance()->Data(TableId::Vehicles);
  return ByModel(data, vehicles,
                 Then(ByType<Game::CargoType>(vehicles, Attr::CargoType),
                      Then(ByType<Game::CargoUnit>(vehicles, Attr::Unit), By(vehicles, Attr::Payload))));
}

// The cargo's own columns in this order: type, unit, amount, then the flags chain of perishable,
// hazardous and description.
Ptr<DataComparator> MakeCargoComparator(const Ptr<Dataset>& data)
{
  const Ptr<DataComparator> flags = Then(By(data, Attr::Perishable), Then(By(data, Attr::Hazardous), By(data, Attr::CargoDesc)));
  return Then(ByType<Game::CargoType>(data, Attr::CargoType),
              Then(ByType<Game::CargoUnit>(data, Attr::Unit), Then(By(data, Attr::Amount), flags)));
}

// The offers get no default order ({}); only a click on a caption sorts them.
Ptr<Dataset> BindVehicleOfferGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::VehiclesOffer, {});
  // The number and the unit are joined by a no-break space, so "km" is never wrapped away from its
  // number.
  const Ptr<F::Db::ValueFormatter> km(
    new F::Db::NumberFormatterEx(0, u',', u'.', Game::NumberPlaceholder + F::String(u"\u00A0km")));
  return Bind(handler, connection, data,
              {{Foreign(Attr::Name, data, Attr::TypeId, TableId::Vehicles, Attr::Name), 0.3f, Alignment::Left,
                MakeVehicleTypeComparator(data), NoTooltip},
               {Mapped(Attr::Unit, new F::PayloadMapping(data)), 0.25f, Alignment::Left, MakePayloadComparator(data), NoTooltip},
               {Cell(Attr::Mileage, data, km), 0.15f, Alignment::Left, By(data, Attr::Mileage), NoTooltip},
               {Mapped(Attr::Text, new F::VehicleConditionMapping(data)), 0.2f, Alignment::Left,
                Then(By(data, Attr::Condition), By(data, Attr::Mileage)), NoTooltip},
               {Cell(Attr::Price, data, Money()), 0.1f, Alignment::Left, By(data, Attr::Price), NoTooltip}});
}

// The list sorts by model and then registration; its columns carry no sort because a combo box
// gets no caption hooks.
Ptr<Dataset> BindFleetCombo0(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::VehiclesFleet, {{Attr::TypeId, false}, {Attr::Registration, false}});
  return Bind(handler, connection, data,
              {{Cell(Attr::Registration, data), 0.18f, Alignment::Left, NoSort, NoTooltip},
               {Foreign(Attr::Name, data, Attr::TypeId, TableId::Vehicles, Attr::Name), 0.57f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Unit, new F::PayloadMapping(data)), 0.25f, Alignment::Left, NoSort, NoTooltip}});
}

// Like BindFleetCombo0 without the registration column; the model column takes its 0.18 share
// (0.57 + 0.18 = 0.75).
Ptr<Dataset> BindFleetCombo1(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::VehiclesFleet, {{Attr::TypeId, false}, {Attr::Registration, false}});
  return Bind(handler, connection, data,
              {{Foreign(Attr::Name, data, Attr::TypeId, TableId::Vehicles, Attr::Name), 0.75f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Unit, new F::PayloadMapping(data)), 0.25f, Alignment::Left, NoSort, NoTooltip}});
}

// The fleet as combinations: the three columns mapped with true show the motor side, the two
// mapped with false show the trailer side, and a coupling mark sits between them.
Ptr<Dataset> BindFleetGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::VehiclesFleet, {{Attr::TypeId, false}, {Attr::Registration, false}});
  const Ptr<Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  // The inner comparators are built over the shared fleet dataset and wrapped in a
  // ConnectedVehicleComparator over `data`, with the truck flag of the columns they sort; the
  // lambda captures by reference and is called only in this function.
  auto side = [&](const Ptr<DataComparator>& inner, bool truck) {
    return Ptr<DataComparator>(new F::ConnectedVehicleComparator(data, inner, truck));
  };
  return Bind(
    handler, connection, data,
    {{Mapped(Attr::Registration, new F::ConnectedVehicleMapping(data, Attr::Registration, true)), 0.085f, Alignment::Left,
      NoSort, NoTooltip},
     {Mapped(Attr::Name, new F::ConnectedVehicleMapping(data, Attr::Name, true)), 0.27f, Alignment::Left,
      side(MakeVehicleTypeComparator(fleet), true), NoTooltip},
     {Mapped(Attr::Unit, new F::ConnectedVehiclePayloadMapping(data, true)), 0.12f, Alignment::Left,
      side(MakePayloadComparator(fleet), true), NoTooltip},
     {Mapped(Attr::Name, new F::CouplingMarkMapping(data)), 0.045f, Alignment::Centered, NoSort, NoTooltip},
     {Mapped(Attr::Name, new F::ConnectedVehicleMapping(data, Attr::Name, false)), 0.36f, Alignment::Left,
      side(MakeVehicleTypeComparator(fleet), false), NoTooltip},
     {Mapped(Attr::Unit, new F::ConnectedVehiclePayloadMapping(data, false)), 0.12f, Alignment::Left,
      side(MakePayloadComparator(fleet), false), NoTooltip}});
}

// The qualification column has a short mapping for the cell and the Ex mapping for its tooltip.
Ptr<Dataset> BindDriverCombo(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::StaffHired, {{Attr::Name, false}});
  return Bind(handler, connection, data,
              {{Mapped(Attr::Name, new F::FullNameMapping(data)), 0.5f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::DriverQualification, new F::DriverQualificationMapping(data)), 0.5f, Alignment::Left, NoSort,
                Mapped(Attr::DriverQualification, new F::DriverQualificationMappingEx(data))}});
}

// With no sort key chosen, jobs are listed by pickup city and then by delivery city.
Ptr<Dataset> BindJobGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection, bool withStatus)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::JobsCurrent, {{Attr::PickupCityId, false}, {Attr::DeliveryCityId, false}});
  // The grids show a long name in two lines; a city's one word ("Mönchengladbach") is the longest
  // that cannot be broken. The icon columns are as narrow as their icons (no cargo is both
  // hazardous and perishable: the room of one icon), the dates and payment as their bold captions
  // beside the sort arrow at 1024 x 768, the cities as that word at 1280 x 800. The clients and the
  // cargo share the rest, so that every client and cargo of the shipped data keeps to one line on a
  // 16:9 screen.
  // A job slot's one-line box keeps each cell's text a gap off the next and cannot break a name:
  // its icon and dates take from the names, which end in "…" there where they do not fit.
  const bool slot = dynamic_cast<CEGUI::MultiColumnCombobox*>(connection) != nullptr;
  // The status column is used only with withStatus; its 0.0215 share comes from the client and
  // cargo columns, which lose 0.2425 − 0.2312 = 0.0113 and 0.252 − 0.2418 = 0.0102.
  const Column status{Mapped(Attr::Name, new F::JobStatusIconMapping(data)), 0.0215f, Alignment::Left, NoSort,
                      Mapped(Attr::Name, new F::JobStatusIconMappingEx(data))};
  const Column client{Foreign(Attr::Name, data, Attr::ClientId, TableId::Clients, Attr::Name),
                      slot ? 0.23f : (withStatus ? 0.2312f : 0.2425f), Alignment::Left, NoSort, NoTooltip};
  // In a slot the icons get 0.036 instead of 0.026, taken from the names, as the comment above
  // explains.
  const Column icons{Mapped(Attr::Name, new F::CargoIconMapping(data)), slot ? 0.036f : 0.026f, Alignment::Right,
                     NoSort, Mapped(Attr::Text, new F::CargoIconMappingEx(data))};
  const Column cargo{Mapped(Attr::CargoDesc, new F::CargoDescMapping(data)),
                     slot ? 0.224f : (withStatus ? 0.2418f : 0.252f), Alignment::Left, MakeCargoComparator(data),
                     NoTooltip};
  // Pickup and delivery share one width, and each shows a city.
  const float place = slot ? 0.13f : 0.1275f;
  const Column pickup{Mapped(Attr::PickupCity, new F::JobPickupMapping(data)), place, Alignment::Left, NoSort, NoTooltip};
  const Column delivery{Foreign(Attr::DeliveryCity, data, Attr::DeliveryCityId, TableId::Cities, Attr::Name), place,
                        Alignment::Left, NoSort, NoTooltip};
  // Shows the delivery window from DeliveryDateFrom to DeliveryDateUntil, but sorts by its end
  // only.
  const Column dates{
    Mapped(Attr::DeliveryDate, new F::TimeSpanDataMappingEx(Attr::DeliveryDateFrom, Attr::DeliveryDateUntil, data)),
    slot ? 0.14f : 0.1205f, Alignment::Left, By(data, Attr::DeliveryDateUntil), NoTooltip};
  // Its tooltip comes from JobFineMapping.
  const Column payment{Cell(Attr::Payment, data, Money()), slot ? 0.11f : 0.104f, Alignment::Left,
                       By(data, Attr::Payment), Mapped(Attr::Text, new F::JobFineMapping(data))};
  // The widths above add up to 1 in both grid layouts; for example, without status 0.2425 + 0.026
  // + 0.252 + 2 × 0.1275 + 0.1205 + 0.104 = 1.
  if (withStatus)
    return Bind(handler, connection, data, {status, client, icons, cargo, pickup, delivery, dates, payment});
  return Bind(handler, connection, data, {client, icons, cargo, pickup, delivery, dates, payment});
}

// The fleet for the occupancy calendar; the payload column shows free payload through
// VehicleFreePayloadMapping.
Ptr<Dataset> BindVehicleListGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::VehiclesFleet, {{Attr::TypeId, false}, {Attr::Registration, false}});
  return Bind(handler, connection, data,
              // A registration is never shortened, not even in the narrow assignment boxes.
              {{Cell(Attr::Registration, data), 0.2f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Name, new F::VehicleDescMapping(data)), 0.6f, Alignment::Left, MakeVehicleTypeComparator(data),
                NoTooltip},
               {Mapped(Attr::Unit, new F::VehicleFreePayloadMapping(data)), 0.2f, Alignment::Left, NoSort, NoTooltip}});
}

// A tour reaches its vehicle through VehicleId into Vehicles_Fleet; the two mappings also get the
// fleet dataset to read the same rows.
Ptr<Dataset> BindInstanceGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::Instance, {{Attr::DateFrom, false}});
  const Ptr<Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  return Bind(handler, connection, data,
              {{Foreign(Attr::Registration, data, Attr::VehicleId, TableId::VehiclesFleet, Attr::Registration), 0.2f,
                Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Name, new F::InstanceVehicleDescMapping(data, fleet)), 0.62f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Unit, new F::InstancePayloadMapping(data, fleet)), 0.18f, Alignment::Left, NoSort, NoTooltip}});
}

// The qualification column sorts with StaffQualificationComparator; the loyalty mapping's text
// then goes through LoyaltyFormatter.
Ptr<Dataset> BindApplicantGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::StaffOffer, {{Attr::Name, false}});
  const Ptr<F::Db::ValueFormatter> loyalty(new F::LoyaltyFormatter);
  return Bind(handler, connection, data,
              {{Mapped(Attr::Name, new F::FullNameMapping(data)), 0.3f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::DriverQualification, new F::DriverQualificationMapping(data)), 0.5f, Alignment::Left,
                Ptr<DataComparator>(new F::StaffQualificationComparator(data)),
                Mapped(Attr::DriverQualification, new F::DriverQualificationMappingEx(data))},
               {Mapped(Attr::Loyalty, new F::LoyaltyMapping(data), loyalty), 0.2f, Alignment::Left, By(data, Attr::Loyalty),
                NoTooltip}});
}

// Unlike the applicants, own staff are sorted on qualification by YearsOfExperience and on age by
// BirthDate, since the shown age is derived from that date.
Ptr<Dataset> BindStaffGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::StaffHired, {{Attr::Name, false}});
  const Ptr<F::Db::ValueFormatter> loyalty(new F::LoyaltyFormatter);
  const Ptr<F::Db::ValueFormatter> date(new F::DateFormatter(0));
  return Bind(handler, connection, data,
              {{Mapped(Attr::Name, new F::FullNameMapping(data)), 0.23f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::DriverQualification, new F::DriverQualificationMapping(data)), 0.37f, Alignment::Left,
                By(data, Attr::YearsOfExperience), Mapped(Attr::DriverQualification, new F::DriverQualificationMappingEx(data))},
               {Mapped(Attr::Age, new F::AgeMapping(data)), 0.08f, Alignment::Left, By(data, Attr::BirthDate), NoTooltip},
               {Cell(Attr::HiredSince, data, date), 0.14f, Alignment::Left, By(data, Attr::HiredSince), NoTooltip},
               {Mapped(Attr::Loyalty, new F::LoyaltyMapping(data), loyalty), 0.18f, Alignment::Left, By(data, Attr::Loyalty),
                NoTooltip}});
}

// Sorts by Date descending and, for transfers of the same date, by Id descending; with no column
// sort this order cannot be changed by the player.
Ptr<Dataset> BindCashTransferGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::CashTransfers, {{Attr::Date, true}, {Attr::Id, true}});
  const Ptr<F::Db::ValueFormatter> date(new F::DateFormatter(0));
  const Ptr<F::Db::ValueFormatter> amount(new F::CurrencyFormatterColored(Money()));
  return Bind(handler, connection, data,
              // The date column holds the balance row's date in bold.
              {{Cell(Attr::Date, data, date), 0.16f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Text, new F::TransferDescMapping(data)), 0.63f, Alignment::Left, NoSort, NoTooltip},
               {Cell(Attr::Amount, data, amount), 0.21f, Alignment::Right, NoSort, NoTooltip}});
}

// Only Id, Date, Read and Urgent are added to the dataset instead of all columns; the messages are
// sorted by Date ascending.
Ptr<Dataset> BindMessageGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection)
{
  F_ASSERT(connection != nullptr);
  const Ptr<Dataset> data = NewDataset(TableId::Messages, {{Attr::Date, false}}, false);
  for (const F::Attr::AttrDefBase* column : {&Attr::Id, &Attr::Date, &Attr::Read, &Attr::Urgent})
    data->AddColumn(*column);
  // The icon and the date take what they need; the subjects, which name a client in full, the rest.
  return Bind(handler, connection, data,
              {{Mapped(Attr::Name, new F::MessageIconMapping(data)), 0.055f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Desc, new F::MessageSubjectMapping(data)), 0.79f, Alignment::Left, NoSort, NoTooltip},
               {Mapped(Attr::Name, new F::MessageDateMapping(data)), 0.155f, Alignment::Left, NoSort, NoTooltip}});
}
