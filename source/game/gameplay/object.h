#pragma once
// Game::Object: a handle on one row of a game table, named by the row's id, that finds its row
// again after the table was re-read. Handles are cheap and made on the stack; before each
// access a handle compares its dataset's query count with the one at which it last found its
// row, and looks the id up again when the dataset was re-read (a commit that added or deleted
// rows re-reads it, and row indices may shift).
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/time/datetimerange.h"
#include "framework/util/array.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/types.h"

namespace Game
{
class Object
{
public:
  /// A detached handle on row rowIndex of the dataset; reads the row's "Id".
  Object(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);
  explicit Object(const DatasetRow& row);
  /// Releases the values table, then the dataset.
  virtual ~Object();
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;

  int Id() const { return this->id; }
  bool IsValid() const { return this->id >= 0; }

  /// Locates the row again: by the game database's index, or in a detached handle's dataset.
  void Refresh() const;
  /// The row, found again first when its dataset was re-read.
  const TableRow& Row() const;
  /// Deletes the row; commits when asked and the transaction is the outermost one.
  virtual void Delete(bool commit);
  /// Writes the handle's dataset back and re-reads an attached handle's table.
  void Commit();

  const F::String& Name() const;
  int TypeId() const;

  /// The last id of a list of planned tours; the last tour must not be scheduled.
  static int LastInstanceId(const F::Array<int>& instanceIds);
  /// The first scheduled tour of the list whose days (widened to whole days) hold the date; -1 when none.
  static int InstanceAt(const F::Array<int>& instanceIds, F::DateTime date);
  /// The scheduled tours of the list that overlap the range, sorted by range.
  static F::Array<ScheduleEntry> InstancesInRange(const F::Array<int>& instanceIds, const F::DateTimeRange& range,
                                                  bool wholeDays);

protected:
  /// A handle on the row with the id in the table.
  Object(int id, TableId table);

  int id = -1;
  TableId table = TableId::None;
  F::Ptr<F::Db::Dataset> dataset;
  mutable unsigned int rowVersion = 0;
  mutable TableRow row;
};

/// A client of the game: a row of "Clients".
class Client : public Object
{
public:
  explicit Client(int id) : Object(id, TableId::Clients) {}

  int CategoryId() const;
  F::Array<int> PickupCityIds() const;
  F::Array<int> DeliveryCityIds() const;
  F::Array<int> CargoCategoryIds() const;
};
} // namespace Game
