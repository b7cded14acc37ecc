#pragma once
// Game::Statistic: one weekly or monthly row of the "Statistic" table, the map from cash-transfer
// kinds to its columns, and the series and sums that the finance and statistics screens read.
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/db/tablerow.h"

namespace Game
{
/// The vehicle-count columns; Total counts every vehicle.
class StatisticVehicle
{
public:
  enum Code
  {
    Cargo = 0,
    Liquid,
    Container,
    Trailer,
    Semi,
    Total,
    Count
  };
};

/// The job-count columns; Total counts every job.
class StatisticJob
{
public:
  enum Code
  {
    Cargo = 0,
    Liquid,
    Container,
    Heavy,
    Total,
    Count
  };
};

/// The staff-day columns.
class StatisticStaffDay
{
public:
  enum Code
  {
    Work = 0,
    Sick,
    Free,
    Vacation,
    Inoccupied,
    Count
  };
};

class Statistic
{
public:
  /// TypeId of weekly and monthly rows.
  enum Period
  {
    Week = 0,
    Month = 1
  };
  /// Weeks that the diagram series cover before the current week.
  static constexpr int SeriesWeeks = 22;

  Statistic() = default;
  /// A writeable handle on a row of the dataset.
  Statistic(const F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Appends a row of the period starting at the date's day and returns a writeable handle on it.
  static Statistic Create(int typeId, F::DateTime date);

  /// The column and the sign by which a cash-transfer kind of that name is booked; false for a
  /// name that is no booking kind.
  static bool KindColumn(const F::String& kindName, F::Attr::AttrId& column, float& sign);

  /// A row that exists and is not deleted.
  bool IsValid() const;
  bool IsWriteable() const { return this->dataset.IsValid(); }
  const TableRow& Row() const { return this->row; }
  F::DateTime Date() const { return this->row.GetDateTime(this->DateColumn()); }

  float GetFloat(const F::Attr::AttrId& column) const { return this->row.GetFloat(column); }
  void SetFloat(const F::Attr::AttrId& column, float value);
  int VehicleCount(int kind) const;
  int JobCount(int kind) const;
  int StaffDays(int kind) const;
  void SetVehicleCount(int kind, int value);
  void SetJobCount(int kind, int value);
  void SetStaffDays(int kind, int value);
  /// +1 (-1) to the kind's vehicle count and to the total.
  void AddVehicle(int kind);
  void RemoveVehicle(int kind);
  /// +1 to the kind's job count and to the total.
  void AddJob(int kind);
  /// Writes the row's changes back.
  void Commit();

  /// On the company's current weekly row: the weekly rows of the 22 weeks before it, oldest
  /// first; none for a row that does not exist.
  F::Ptr<F::Attr::AttributeTable> QueryRecentRows() const;
  /// Calendar year and week number of the first recent row, or of this week.
  int FirstRowYear() const;
  int FirstRowWeek() const;

  static F::Array<float> AccountSeries(const F::Ptr<F::Attr::AttributeTable>& rows);
  static F::Array<float> RevenueSeries(const F::Ptr<F::Attr::AttributeTable>& rows);
  static F::Array<float> StaffCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows);
  static F::Array<float> VehicleCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows);
  static F::Array<float> OtherCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows);
  static F::Array<float> VehicleCountSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind);
  static F::Array<float> StaffDaySeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind);
  static F::Array<float> JobCountSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind);
  /// 0 the private account, 1 drawing and interest, 2 expenses; any other type nothing.
  static F::Array<float> PrivateSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int type);

private:
  static F::Attr::AttrId DateColumn();

  F::Ptr<F::Db::Dataset> dataset;
  TableRow row;
};
} // namespace Game
