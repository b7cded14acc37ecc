#pragma once
// The screens' data-bound grids and combo boxes: the caption sorting of a grid, the composite
// comparators of the vehicle-type, payload and cargo columns, and one binder per game table that
// a screen lists. A binder creates the table's dataset, gives the widget its columns and binds
// the dataset, still empty: the screen keeps the dataset and fills it with its own query.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "game/db/datacomparator.h"

namespace CEGUI
{
class IDataConnection;
}

class ScreenHandler;

/// Hooks the caption windows ("<grid>_caption_<i>") of a grid whose columns are added to the
/// grid's sorting, in the screen's event collection. False, and nothing hooked, for a combo box
/// or a grid without "SortingEnabled"; a missing caption window is skipped.
bool SetupGridView(CEGUI::IDataConnection* connection, ScreenHandler* handler);

/// Rows with an int TypeId into Vehicles, by the model's vehicle type (Light, Medium, Heavy,
/// Trailer, Semi), then the model name; rows of an unknown model first.
F::Ptr<F::Db::DataComparator> MakeVehicleTypeComparator(const F::Ptr<F::Db::Dataset>& data);
/// Rows with an int TypeId into Vehicles, by the model's cargo type, unit, then payload.
F::Ptr<F::Db::DataComparator> MakePayloadComparator(const F::Ptr<F::Db::Dataset>& data);
/// Jobs_Current rows by cargo type, unit, amount, perishable, hazardous, then description.
F::Ptr<F::Db::DataComparator> MakeCargoComparator(const F::Ptr<F::Db::Dataset>& data);

// The binders: each asserts a connection, replaces the widget's columns and dataset and returns
// the new, not yet queried dataset.

/// The dealer's offers (Vehicles_Offer): model, payload, mileage, condition, price.
F::Ptr<F::Db::Dataset> BindVehicleOfferGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// The fleet's motor vehicles box (Vehicles_Fleet): registration, model, payload.
F::Ptr<F::Db::Dataset> BindFleetCombo0(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// The fleet's trailers box (Vehicles_Fleet): model, payload.
F::Ptr<F::Db::Dataset> BindFleetCombo1(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// The fleet as combinations (Vehicles_Fleet): the motor side, "+", the trailer side.
F::Ptr<F::Db::Dataset> BindFleetGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// A driver box (Staff_Hired): name and qualification.
F::Ptr<F::Db::Dataset> BindDriverCombo(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Jobs (Jobs_Current): client, cargo icons, cargo, pickup, delivery, dates, payment; with
/// `withStatus` a tour status icon column before them.
F::Ptr<F::Db::Dataset> BindJobGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection, bool withStatus);
/// The fleet for the occupancy calendar (Vehicles_Fleet): registration, models, free payload.
F::Ptr<F::Db::Dataset> BindVehicleListGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Tours (Instance): registration, models, free payload.
F::Ptr<F::Db::Dataset> BindInstanceGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Applicants (Staff_Offer): name, qualification, loyalty.
F::Ptr<F::Db::Dataset> BindApplicantGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Own staff (Staff_Hired): name, qualification, age, hired since, loyalty.
F::Ptr<F::Db::Dataset> BindStaffGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Cash transfers (CashTransfers), newest first: date, booking text, amount.
F::Ptr<F::Db::Dataset> BindCashTransferGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
/// Messages (Messages): urgent icon, subject, date.
F::Ptr<F::Db::Dataset> BindMessageGrid(ScreenHandler* handler, CEGUI::IDataConnection* connection);
