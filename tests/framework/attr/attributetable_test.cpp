// F::Attr::AttributeTable: row layout, growth, change marks and the debug text.
#include "framework/attr/attributetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using F::Attr::AttrDefBase;
using F::Attr::AttributeTable;
using F::Attr::AttrId;

namespace
{
// There is one definition per cell type, each with the default a fresh row is expected to show.
const AttrDefBase TInt("TInt", F::FourCC("ti01"), 1, F::Variant(0));
const AttrDefBase TBool("TBool", F::FourCC("ti02"), 1, F::Variant(false));
const AttrDefBase TFloat("TFloat", F::FourCC("ti03"), 1, F::Variant(0.0f));
const AttrDefBase TDate("TDate", F::FourCC("ti04"), 1, F::Variant(F::DateTime()));
const AttrDefBase TVec3("TVec3", F::FourCC("ti05"), 1, F::Variant(F::Math::Vector3{}));
const AttrDefBase TMatrix("TMatrix", F::FourCC("ti06"), 1, F::Variant(F::Math::Matrix44{}));
const AttrDefBase TText("TText", F::FourCC("ti07"), 1, F::Variant(F::String("none")));
const AttrDefBase TBlob("TBlob", F::FourCC("ti08"), 1, F::Variant::FromBlob(F::Blob()));

// Columns are added in list order, so a column's index equals its position in the list; the tests
// rely on this when they address columns 4 and 5 by number.
F::Ptr<AttributeTable> MakeTable(std::initializer_list<const AttrDefBase*> defs)
{
  F::Ptr<AttributeTable> table(new AttributeTable);
  table->BeginAddColumns();
  for (const AttrDefBase* def : defs)
    table->AddColumn(*def);
  table->EndAddColumns();
  return table;
}
} // namespace

TEST(AttributeTable, ColumnOffsetsAndStrideFollowTheCellSizes)
{
  // String cells are expected to take one pointer each, so offsets after them depend on the
  // build's pointer size.
  constexpr int pointer = static_cast<int>(sizeof(void*));
  struct Case
  {
    std::initializer_list<const AttrDefBase*> defs;
    std::vector<int> offsets;
    int stride;
  };
  // Trace: int takes 4 bytes, date 8, and text one pointer, giving offsets 0, 4, 12 and a stride
  // of 12 + pointer; Vector3 takes 12; text before int puts the int at the pointer size, so cells
  // are packed with no alignment padding.
  const Case cases[] = {
    {{&TInt, &TDate, &TText}, {0, 4, 12}, 12 + pointer},
    {{&TInt, &TBool, &TFloat}, {0, 4, 8}, 12},
    {{&TVec3}, {0}, 12},
    {{&TText, &TInt}, {0, pointer}, pointer + 4},
  };
  for (const Case& c : cases)
  {
    F::Ptr<AttributeTable> table = MakeTable(c.defs);
    for (size_t i = 0; i < c.offsets.size(); ++i)
      EXPECT_EQ(table->ColumnByteOffset(static_cast<int>(i)), c.offsets[i]);
    EXPECT_EQ(table->RowStride(), c.stride);
  }
}

TEST(AttributeTable, RowCapacityGrowsInStepsOfEight)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt});
  table->AddRow();
  // The first row allocates a block of eight; the ninth row grows it to sixteen.
  EXPECT_EQ(table->AllocatedRows(), 8);
  for (int i = 1; i < 8; ++i)
    table->AddRow();
  EXPECT_EQ(table->AllocatedRows(), 8);
  table->AddRow();
  EXPECT_EQ(table->AllocatedRows(), 16);
}

TEST(AttributeTable, AddedColumnFillsExistingRowsWithItsDefaultAndKeepsOldCells)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TText});
  for (int i = 0; i < 5; ++i)
  {
    table->AddRow();
    table->SetInt(0, i, i * 10);
    table->SetString(1, i, F::String::FromFormat("row %d", i));
  }
  table->AddColumn(TDate);
  // After a column is added, the capacity equals the five existing rows; the next AddRow rounds it
  // back up to a multiple of eight.
  EXPECT_EQ(table->AllocatedRows(), 5);
  for (int i = 0; i < 5; ++i)
  {
    EXPECT_EQ(table->GetInt(TInt, i), i * 10);
    EXPECT_EQ(table->GetString(TText, i), F::String::FromFormat("row %d", i));
    // The date column's default reads back as MinValue in the rows that existed before the column
    // was added, and ToString shows "[null]" for those cells.
    EXPECT_EQ(table->GetDateTime(TDate, i), F::DateTime::MinValue);
  }
  EXPECT_NE(table->ToString().AsCharPtr(), nullptr);
  EXPECT_NE(std::string(table->ToString().AsCharPtr()).find("[null]"), std::string::npos);
  table->AddRow();
  EXPECT_EQ(table->AllocatedRows(), 8);
}

TEST(AttributeTable, NewRowsAreMarkedNewAndOnlyLaterChangesCountAsModified)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt});
  const int row = table->AddRow();
  EXPECT_TRUE(table->IsRowNew(row));
  // A fresh row counts as new and modified, yet GetModifiedRows lists only rows changed after a
  // reset, so it stays empty.
  EXPECT_TRUE(table->IsRowModified(row));
  EXPECT_EQ(table->GetNewRowIndices().Size(), 1);
  EXPECT_TRUE(table->GetModifiedRows().IsEmpty());

  table->ResetModifiedState();
  EXPECT_FALSE(table->IsModified());
  // Writing the value the cell already holds still marks it modified.
  table->SetInt(TInt, row, 0);
  EXPECT_TRUE(table->IsModified());
  EXPECT_TRUE(table->ValuesModified());
  ASSERT_EQ(table->GetModifiedRows().Size(), 1);
  EXPECT_EQ(table->GetModifiedRows()[0], row);
}

TEST(AttributeTable, DeleteMarksOnlyWhileTracking)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt});
  table->AddRow();
  table->AddRow();
  table->ResetModifiedState();

  table->SetTrackModifications(false);
  table->DeleteRow(0);
  // With tracking off, DeleteRow leaves no delete mark.
  EXPECT_FALSE(table->IsRowDeleted(0));

  table->SetTrackModifications(true);
  table->SetInt(TInt, 1, 7);
  table->DeleteRow(1);
  EXPECT_TRUE(table->IsRowDeleted(1));
  // A deleted row stays in the table with its data until removal, and deleting it takes it off the
  // modified list.
  EXPECT_EQ(table->NumRows(), 2);
  EXPECT_EQ(table->GetInt(TInt, 1), 7);
  EXPECT_TRUE(table->GetModifiedRows().IsEmpty());

  // ClearDeletedRows only drops the marks; the rows themselves stay.
  table->ClearDeletedRows();
  EXPECT_FALSE(table->IsRowDeleted(1));
  EXPECT_TRUE(table->GetDeletedRowIndices().IsEmpty());
}

TEST(AttributeTable, TypedCellsKeepTheirValues)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TBool, &TFloat, &TDate, &TVec3, &TMatrix, &TText, &TBlob});
  const int row = table->AddRow();
  // A fresh row reads the text default "none" and the zeroed Matrix44 default, whose m[15] is 0.
  EXPECT_EQ(table->GetString(TText, row), "none");
  EXPECT_EQ(table->GetMatrix44(5, row).m[15], 0.0f);

  const F::DateTime date(2012, 6, 30, 14, 5, 0);
  F::Math::Matrix44 matrix;
  matrix.m[15] = 1.0f;
  F::Blob blob;
  blob.Set(3, "abc");
  table->SetInt(TInt, row, -42);
  table->SetBool(TBool, row, true);
  table->SetFloat(TFloat, row, 2.5f);
  table->SetDateTime(TDate, row, date);
  // Vector3 and Matrix44 are addressed by column index, 4 and 5 from their positions in the list.
  table->SetVector3(4, row, F::Math::Vector3{1, 2, 3});
  table->SetMatrix44(5, row, matrix);
  table->SetString(TText, row, F::String("Grüße"));
  table->SetBlob(TBlob, row, blob);

  EXPECT_EQ(table->GetInt(TInt, row), -42);
  EXPECT_TRUE(table->GetBool(TBool, row));
  EXPECT_EQ(table->GetFloat(TFloat, row), 2.5f);
  EXPECT_EQ(table->GetDateTime(TDate, row), date);
  EXPECT_EQ(table->GetVector3(4, row), (F::Math::Vector3{1, 2, 3}));
  EXPECT_EQ(table->GetMatrix44(5, row).m[15], 1.0f);
  EXPECT_EQ(table->GetString(TText, row), F::String("Grüße"));
  EXPECT_EQ(table->GetBlob(TBlob, row).Compare(blob), 0);
  EXPECT_EQ(table->GetAttribute(TInt, row).GetInt(), -42);
  EXPECT_EQ(table->GetAttribute(TText, row).GetString(), F::String("Grüße"));
}

TEST(AttributeTable, ToStringShowsMarkersNullCellsAndAlignedColumns)
{
  F::Ptr<AttributeTable> empty(new AttributeTable);
  // A table with no columns prints "[empty]".
  EXPECT_EQ(std::string(empty->ToString().AsCharPtr()), "[empty]\n");

  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TText});
  // The header holds the marker column "M" and the column names separated by two spaces, with a
  // dash line as wide as the header.
  EXPECT_EQ(std::string(table->ToString().AsCharPtr()), "M  TInt  TText\n--------------\n");

  table->AddRow();
  table->AddRow();
  table->AddRow();
  table->ResetModifiedState();
  table->SetInt(TInt, 0, 12345);
  table->SetString(TText, 0, F::String("x"));
  table->DeleteRow(2);
  table->AddRow();
  // Markers: "*" marks row 0, changed after the reset; row 1 is untouched; "-" marks the deleted
  // row 2; "+" marks row 3, added after the reset; cells never written show "[null]" even where a
  // getter would return the default, and each column is padded to its widest entry, six for
  // "[null]".
  EXPECT_EQ(std::string(table->ToString().AsCharPtr()), "M  TInt    TText \n"
                               "-----------------\n"
                               "*  12345   x     \n"
                               "   [null]  [null]\n"
                               "-  [null]  [null]\n"
                               "+  [null]  [null]\n");
}

TEST(AttributeTable, ClearDropsRowsAndKeepsTheLayout)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TText});
  table->AddRow();
  table->SetString(TText, 0, F::String("gone"));
  // Clear removes every row and mark but keeps the columns, so a new row starts again from the
  // column defaults.
  table->Clear();
  EXPECT_EQ(table->NumRows(), 0);
  EXPECT_EQ(table->NumColumns(), 2);
  EXPECT_FALSE(table->IsModified());
  const int row = table->AddRow();
  EXPECT_EQ(table->GetString(TText, row), "none");
}

TEST(AttributeTable, WrongColumnTypeIsAnAssertion)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt});
  table->AddRow();
  EXPECT_DEATH(table->GetFloat(0, 0), "this->ColumnAttrType\\(colIndex\\) == Attr::FloatType");
  // Only row 0 exists, so row 1 trips the bounds assertion.
  EXPECT_DEATH(table->GetInt(0, 1), "row index out of bounds");
}

TEST(AttributeTable, RemovedDeletedRowsCloseTheGapKeepingOrderCellsAndMarks)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TText});
  for (int n = 0; n < 5; ++n)
  {
    const int row = table->AddRow();
    table->SetInt(TInt, row, n);
    table->SetString(TText, row, F::String::FromFormat("row %d", n));
  }
  table->ResetModifiedState();
  // Trace: rows 0 to 4 hold 0 to 4; after the reset row 3 becomes 30, row 5 is added with 5, and
  // rows 0 and 2 are deleted; removal leaves old rows 1, 3, 4, 5 at indices 0 to 3, so the new row
  // ends at 3 and the modified row at 1.
  table->SetInt(TInt, 3, 30);
  const int added = table->AddRow();
  table->SetInt(TInt, added, 5);
  table->DeleteRow(0);
  table->DeleteRow(2);

  table->RemoveDeletedRows();
  ASSERT_EQ(table->NumRows(), 4);
  const int ints[] = {1, 30, 4, 5};
  const char* texts[] = {"row 1", "row 3", "row 4", "none"};
  for (int row = 0; row < 4; ++row)
  {
    EXPECT_EQ(table->GetInt(TInt, row), ints[row]) << row;
    EXPECT_EQ(table->GetString(TText, row), F::String(texts[row])) << row;
    EXPECT_FALSE(table->IsRowDeleted(row)) << row;
  }
  EXPECT_TRUE(table->GetDeletedRowIndices().IsEmpty());
  ASSERT_EQ(table->GetNewRowIndices().Size(), 1);
  EXPECT_EQ(table->GetNewRowIndices()[0], 3);
  ASSERT_EQ(table->GetModifiedRows().Size(), 1);
  EXPECT_EQ(table->GetModifiedRows()[0], 1);

  // A row added after the removal starts from its defaults, not from a row that left.
  const int next = table->AddRow();
  // Four rows remain, so the next row gets index 4; its cells hold the defaults, not what the old
  // row 4 left in storage.
  EXPECT_EQ(next, 4);
  EXPECT_EQ(table->GetString(TText, next), F::String("none"));
  EXPECT_EQ(table->GetInt(TInt, next), 0);
}

TEST(AttributeTable, CellChangeMarksFollowTheirCellsThroughGrowthAndRemoval)
{
  F::Ptr<AttributeTable> table = MakeTable({&TInt, &TText, &TFloat});
  // Nine rows pass the first block of eight, so the marks must also survive growth of the storage.
  for (int n = 0; n < 9; ++n)
    table->AddRow();
  table->ResetModifiedState();
  table->SetString(TText, 2, F::String("two"));
  table->SetFloat(TFloat, 8, 1.5f);
  table->SetInt(TInt, 5, 50);
  table->DeleteRow(0);
  // A column added later moves every cell to a wider row; marks of the old cells stay theirs.
  table->AddColumn(TDate);
  // This reset clears the marks of the first round, so only the second round, made after the
  // column was added, counts.
  table->ResetModifiedState();
  table->SetString(TText, 2, F::String("two"));
  table->SetFloat(TFloat, 8, 1.5f);
  table->SetInt(TInt, 5, 50);
  table->SetTrackModifications(false);
  table->SetInt(TInt, 6, 60);
  table->SetTrackModifications(true);
  table->DeleteRow(0);
  table->RemoveDeletedRows();

  // Removing deleted row 0 shifts each row down by one: old row 2 becomes 1 with column 1, old 5
  // becomes 4 with column 0, old 8 becomes 7 with column 2, and old row 6, written while tracking
  // was off, carries no mark.
  const std::vector<std::vector<int>> changed = {{}, {1}, {}, {}, {0}, {}, {}, {2}};
  ASSERT_EQ(table->NumRows(), static_cast<int>(changed.size()));
  for (int row = 0; row < table->NumRows(); ++row)
  {
    for (int c = 0; c < table->NumColumns(); ++c)
    {
      const bool expected = std::find(changed[row].begin(), changed[row].end(), c) != changed[row].end();
      EXPECT_EQ(table->IsCellModified(c, row), expected) << "row " << row << " column " << c;
    }
  }
  table->ResetModifiedState();
  for (int row = 0; row < table->NumRows(); ++row)
  {
    for (int c = 0; c < table->NumColumns(); ++c)
      EXPECT_FALSE(table->IsCellModified(c, row)) << "row " << row << " column " << c;
  }
}

TEST(AttributeTable, AnIdOfNoColumnIsFoundNowhere)
{
  F::Ptr<AttributeTable> table = MakeTable({&TBool, &TText});
  EXPECT_EQ(table->FindColumnIndex(AttrId(TText)), 1);
  // An id that is valid but not a column gives -1, as does the default, invalid AttrId, for which
  // HasColumn is false too.
  EXPECT_EQ(table->FindColumnIndex(AttrId(TInt)), -1);
  EXPECT_EQ(table->FindColumnIndex(AttrId(TBlob)), -1);
  EXPECT_EQ(table->FindColumnIndex(AttrId()), -1);
  EXPECT_FALSE(table->HasColumn(AttrId()));
}
