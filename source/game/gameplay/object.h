#pragma once
// Game::Object: a handle on one row of a game table, named by the row's id, that finds its row
// again after the table was re-read.
//
// The simulation defines the handles; this header and those of the derived handles hold what
// the game database's planning queries call of them, so that the database builds first.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"

namespace Game
{
class Object
{
public:
  /// A detached handle on row rowIndex of the dataset; reads the row's "Id".
  Object(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);
  /// Releases the values table, then the dataset.
  virtual ~Object();

  int Id() const { return this->id; }
  bool IsValid() const { return this->id >= 0; }

  /// Deletes the row; commits when asked and the transaction is the outermost one.
  virtual void Delete(bool commit);

protected:
  /// A handle on the row with the id in the table.
  Object(int id, TableId table);

  int id = -1;
  TableId table = TableId::None;
  F::Ptr<F::Db::Dataset> dataset;
  mutable unsigned int rowVersion = 0;
  mutable TableRow row;
};
} // namespace Game
