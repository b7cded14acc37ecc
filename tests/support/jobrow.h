#pragma once
// A row of "Jobs_Current" written by a test: every column a job handle reads, with defaults
// that the test overrides where its case differs.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/job.h"

namespace TestSupport
{
struct JobRow
{
  Game::JobState::Code state = Game::JobState::Scheduled;
  const char* cargoType = "General";
  const char* unit = "t";
  float amount = 1.0f;
  float payment = 1000.0f;
  int pickupCityId = 1;
  int deliveryCityId = 2;
  F::DateTimeRange pickup = F::DateTimeRange::All;
  F::DateTimeRange delivery = F::DateTimeRange::All;
  F::DateTime expiry = F::DateTime::MaxValue;

  /// Appends and commits the row; returns its id.
  int Add() const
  {
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::JobsCurrent);
    const TableRow row(data->Values(), data->Values()->AddRow());
    row.SetInt(Attr::JobState, this->state);
    row.SetInt(Attr::InstanceId, -1);
    row.SetInt(Attr::ClientId, 1);
    row.SetString(Attr::CargoDesc, "Stahlrohre");
    row.SetString(Attr::CargoType, this->cargoType);
    row.SetString(Attr::Unit, this->unit);
    row.SetFloat(Attr::Amount, this->amount);
    row.SetFloat(Attr::Payment, this->payment);
    row.SetInt(Attr::PickupCityId, this->pickupCityId);
    row.SetInt(Attr::DeliveryCityId, this->deliveryCityId);
    row.SetDateTime(Attr::PickupDateFrom, this->pickup.since);
    row.SetDateTime(Attr::PickupDateUntil, this->pickup.until);
    row.SetDateTime(Attr::DeliveryDateFrom, this->delivery.since);
    row.SetDateTime(Attr::DeliveryDateUntil, this->delivery.until);
    row.SetDateTime(Attr::ExpiryDate, this->expiry);
    data->CommitChanges();
    return data->Values()->GetInt(Attr::Id, data->Values()->NumRows() - 1);
  }
};
} // namespace TestSupport
