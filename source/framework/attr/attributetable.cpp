// Attribute tables: the one-block row layout, typed cells and change tracking.
#include "framework/attr/attributetable.h"

#include "framework/core/debug.h"
#include "framework/memory/heap.h"
#include "framework/memory/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

F_IMPLEMENT_CLASS(F::Attr::AttributeTable, "Attr::AttributeTable", "ATTB", F::RefCounted);

namespace F::Attr
{
namespace
{
// The heap aligns each block to this; the rows start at the block's first byte, so row 0 sits on
// this boundary.
constexpr size_t BlockAlignment = 32;

// Bytes one cell of the type takes in a row. Text and blob cells hold only a pointer to an object
// the table owns. An unknown type reports an error and gives 0, so that column takes no bytes in
// the row.
int AttrTypeSize(AttributeType type)
{
  switch (type)
  {
  case IntType:
  case BoolType:
  case FloatType:
    return 4;
  case DateTimeType:
    return 8;
  case Vector3Type:
    return 12;
  case Vector4Type:
    return 16;
  case Matrix44Type:
    return 64;
  case StringType:
  case BlobType:
    return static_cast<int>(sizeof(void*));
  default:
    Error("AttrTypeSize: error - type not found '%d'!", static_cast<int>(type));
    return 0;
  }
}

// One bit per cell, rounded up to whole bytes: 3 columns by 5 rows is 15 bits, so 2 bytes.
size_t CellBitBytes(int columns, int rows)
{
  return (static_cast<size_t>(columns) * static_cast<size_t>(rows) + 7) / 8;
}

// With stride 16, 3 columns and 8 rows this is 128 row bytes, 24 flag bytes and 2 × 3 bitset
// bytes, 158 in all.
size_t BlockSize(int stride, int columns, int rows)
{
  // The rows, three row-flag arrays, then two cell bitsets: set and changed.
  return static_cast<size_t>(rows) * static_cast<size_t>(stride) + 3 * static_cast<size_t>(rows) +
         2 * CellBitBytes(columns, rows);
}

// A cell's bit index is row * numColumns + column. Bit n lives in byte n / 8 at position n % 8, so
// bit 11 is mask 0x08 of byte 1.
bool TestBit(const uint8_t* bits, int bit)
{
  return (bits[bit >> 3] & (1u << (bit & 7))) != 0;
}

void SetBit(uint8_t* bits, int bit)
{
  bits[bit >> 3] = static_cast<uint8_t>(bits[bit >> 3] | (1u << (bit & 7)));
}

void ClearBit(uint8_t* bits, int bit)
{
  bits[bit >> 3] = static_cast<uint8_t>(bits[bit >> 3] & ~(1u << (bit & 7)));
}

// Cells are read and written through memcpy because their offsets are only 4-aligned and the
// block's bytes are not typed objects.
template<class T>
T LoadCell(const uint8_t* cell)
{
  T value;
  std::memcpy(&value, cell, sizeof value);
  return value;
}

template<class T>
void StoreCell(uint8_t* cell, const T& value)
{
  std::memcpy(cell, &value, sizeof value);
}

// Kept out of line and cold, so that the cell accessors stay small enough to inline: every
// cell read of the game passes through them.
[[noreturn]] __attribute__((noinline, cold)) void CellFailure(const char* expression, const char* message, int line)
{
  // Reports the failure with a message or without one, then stops execution either way.
  if (message != nullptr)
    AssertionFailedMsg(expression, message, __FILE__, line);
  else
    AssertionFailed(expression, __FILE__, line);
  // Ends the process even if the assertion handler returns, which keeps the noreturn promise the
  // callers rely on.
  std::abort();
}

// The failed-check text for a typed access, so a type mismatch reports the expression as if it
// were written at the call. Any type not listed, blob included, gives the blob text.
const char* TypeCheckText(AttributeType type)
{
  switch (type)
  {
  case IntType:
    return "this->ColumnAttrType(colIndex) == Attr::IntType";
  case BoolType:
    return "this->ColumnAttrType(colIndex) == Attr::BoolType";
  case FloatType:
    return "this->ColumnAttrType(colIndex) == Attr::FloatType";
  case DateTimeType:
    return "this->ColumnAttrType(colIndex) == Attr::DateTimeType";
  case Vector3Type:
    return "this->ColumnAttrType(colIndex) == Attr::Vector3Type";
  case Vector4Type:
    return "this->ColumnAttrType(colIndex) == Attr::Vector4Type";
  case Matrix44Type:
    return "this->ColumnAttrType(colIndex) == Attr::Matrix44Type";
  case StringType:
    return "this->ColumnAttrType(colIndex) == Attr::StringType";
  default:
    return "this->ColumnAttrType(colIndex) == Attr::BlobType";
  }
}
} // namespace

AttributeTable::AttributeTable() = default;

// Deletes every text and blob object of the rows and frees the block.
AttributeTable::~AttributeTable()
{
  this->Clear();
}

// ---------------------------------------------------------------------------------------------
// Layout

int AttributeTable::UpdateColumnOffsets()
{
  // Offsets follow column order with no padding between cells, so a column appended later never
  // moves the offsets of earlier ones; Reallocate relies on that when it copies old rows byte for
  // byte. Int, DateTime, Bool give offsets 0, 4 and 12 and a stride of 16.
  int offset = 0;
  for (int i = 0; i < this->columns.Size(); ++i)
  {
    Column& column = this->columns[i];
    column.byteOffset = offset;
    offset += AttrTypeSize(column.type);
  }
  // Rounds the stride up to a multiple of 4, so every row starts 4-aligned.
  return (offset + 3) & ~3;
}

void AttributeTable::Reallocate(int newStride, int newNumColumns, int newAllocRows)
{
  // The block only grows: the copy below reads numRows rows of the old stride and old column count
  // into the new layout.
  F_ASSERT(newStride >= this->rowStride);
  F_ASSERT(newNumColumns >= this->numColumns);
  F_ASSERT(newAllocRows >= this->numRows);

  const size_t size = BlockSize(newStride, newNumColumns, newAllocRows);
  // A zero-byte request is made one byte, so a table with no columns or rows still gets a block.
  auto* block = static_cast<uint8_t*>(Memory::GetHeap(Memory::DefaultHeap)->Alloc(size == 0 ? 1 : size, BlockAlignment));
  // Zeroed whole: new rows start with null text and blob pointers, clear flags and clear bits,
  // which WriteDefault and the getters read as empty.
  std::memset(block, 0, size == 0 ? 1 : size);
  // The sub-arrays follow the rows in the order BlockSize counts them.
  uint8_t* modified = block + static_cast<size_t>(newAllocRows) * newStride;
  uint8_t* deleted = modified + newAllocRows;
  uint8_t* isNew = deleted + newAllocRows;
  uint8_t* bits = isNew + newAllocRows;
  uint8_t* changed = bits + CellBitBytes(newNumColumns, newAllocRows);

  if (this->valueBuffer != nullptr)
  {
    // Same layout: the rows and both bitsets copy in one piece each.
    if (newStride == this->rowStride && newNumColumns == this->numColumns)
    {
      std::memcpy(block, this->valueBuffer, static_cast<size_t>(this->numRows) * this->rowStride);
      std::memcpy(bits, this->cellSetBits, CellBitBytes(this->numColumns, this->numRows));
      std::memcpy(changed, this->cellChangedBits, CellBitBytes(this->numColumns, this->numRows));
    }
    else
    {
      // Layout changed: each old row is copied to the start of its new row, which works because
      // added columns lie after the old ones. Cell bits are remapped because a bit's index depends
      // on the column count: with 2 columns growing to 3, cell (row 1, column 1) moves from bit 3
      // to bit 4.
      for (int r = 0; r < this->numRows; ++r)
      {
        std::memcpy(block + static_cast<size_t>(r) * newStride,
                    this->valueBuffer + static_cast<size_t>(r) * this->rowStride, this->rowStride);
        for (int c = 0; c < this->numColumns; ++c)
        {
          const int from = r * this->numColumns + c;
          const int to = r * newNumColumns + c;
          if (TestBit(this->cellSetBits, from))
            SetBit(bits, to);
          if (TestBit(this->cellChangedBits, from))
            SetBit(changed, to);
        }
      }
    }
    // The row flags are one byte per row and keep their indices.
    std::memcpy(modified, this->rowModifiedBuffer, this->numRows);
    std::memcpy(deleted, this->rowDeletedBuffer, this->numRows);
    std::memcpy(isNew, this->rowNewBuffer, this->numRows);
    // The text and blob pointers moved with the row bytes, so the new block now owns those
    // objects; freeing the old block deletes none of them.
    Memory::GetHeap(Memory::DefaultHeap)->Free(this->valueBuffer);
  }

  this->valueBuffer = block;
  this->rowModifiedBuffer = modified;
  this->rowDeletedBuffer = deleted;
  this->rowNewBuffer = isNew;
  this->cellSetBits = bits;
  this->cellChangedBits = changed;
  this->rowStride = newStride;
  this->numColumns = newNumColumns;
  this->allocRows = newAllocRows;
}

// Recomputes the offsets and rebuilds the block at the new stride when rows exist (with room for
// exactly numRows). It then writes the defaults of each column from firstColumn on into every row.
void AttributeTable::LayoutAddedColumns(int firstColumn)
{
  const int newStride = this->UpdateColumnOffsets();
  if (this->numRows > 0)
    this->Reallocate(newStride, this->columns.Size(), this->numRows);
  else
  {
    this->rowStride = newStride;
    this->numColumns = this->columns.Size();
  }
  for (int c = firstColumn; c < this->columns.Size(); ++c)
    this->InitColumn(c);
}

// ---------------------------------------------------------------------------------------------
// Columns

void AttributeTable::AddColumn(const AttrId& id)
{
  // Each id may appear once; the index map points the id at its position in columns.
  F_ASSERT(!this->indexMap.Contains(id));
  Column column;
  column.id = id;
  column.type = id.AttrType();
  const int index = this->columns.Size();
  this->columns.Append(column);
  this->indexMap.Set(id, index);
  // Inside BeginAddColumns and EndAddColumns the layout waits, so a batch of columns costs one
  // reallocation instead of one per column.
  if (this->inAddColumns)
    return;
  this->LayoutAddedColumns(index);
}

void AttributeTable::BeginAddColumns()
{
  // Batches don't nest; each must be closed by EndAddColumns.
  F_ASSERT(!this->inAddColumns);
  this->inAddColumns = true;
  // The first column of the batch, whose defaults EndAddColumns writes.
  this->firstAddedColumn = this->columns.Size();
}

void AttributeTable::EndAddColumns()
{
  F_ASSERT(this->inAddColumns);
  this->inAddColumns = false;
  // An empty batch leaves the layout as it was.
  if (this->columns.Size() > this->firstAddedColumn)
    this->LayoutAddedColumns(this->firstAddedColumn);
}

int AttributeTable::ColumnOf(const AttrId& id) const
{
  // An id not in the table fails the assertion.
  const int index = this->indexMap.Find(id);
  F_ASSERT_MSG(index != -1, "Attribute not found in table!");
  return index;
}

// ---------------------------------------------------------------------------------------------
// Cells

uint8_t* AttributeTable::GetDataPtr(int colIndex, int rowIndex) const
{
  // Both checks end the process on failure, so a pointer is only formed for a cell that exists.
  // With stride 16, the cell of row 2 in the column at offset 4 is byte 36.
  if (!(colIndex >= 0 && colIndex < this->columns.Size()))
    CellFailure("colIndex >= 0 && colIndex < this->columns.Size()",
                "AttributeTable::GetDataPtr - column index out of bounds", __LINE__);
  if (!(rowIndex >= 0 && rowIndex < this->numRows))
    CellFailure("rowIndex >= 0 && rowIndex < this->numRows", "AttributeTable::GetDataPtr - row index out of bounds",
                __LINE__);
  return this->valueBuffer + static_cast<size_t>(rowIndex) * this->rowStride +
         this->columns.At(colIndex).byteOffset;
}

// Checks the column's type before the bounds, so a wrong-type access fails with the type
// expression and never reinterprets the cell's bytes.
uint8_t* AttributeTable::CellOf(int colIndex, int rowIndex, AttributeType type, const char* typeCheck) const
{
  // The column index goes through the array's own check first ("index out of bounds").
  if (this->columns[colIndex].type != type)
    CellFailure(typeCheck, nullptr, __LINE__);
  return this->GetDataPtr(colIndex, rowIndex);
}

// The change marks are set only while tracking, but the set bit always is, so CellText can tell a
// set value from a default.
void AttributeTable::MarkSet(int colIndex, int rowIndex)
{
  this->MarkChanged(colIndex, rowIndex);
  this->MarkCellBit(colIndex, rowIndex);
}

// Marks the row and the cell and raises both table flags; with tracking off nothing is recorded at
// all.
void AttributeTable::MarkChanged(int colIndex, int rowIndex)
{
  if (!this->trackModifications)
    return;
  this->rowModifiedBuffer[rowIndex] = 1;
  SetBit(this->cellChangedBits, rowIndex * this->numColumns + colIndex);
  this->isModified = true;
  this->valuesModified = true;
}

void AttributeTable::MarkCellBit(int colIndex, int rowIndex)
{
  SetBit(this->cellSetBits, rowIndex * this->numColumns + colIndex);
}

bool AttributeTable::CellBit(int colIndex, int rowIndex) const
{
  return TestBit(this->cellSetBits, rowIndex * this->numColumns + colIndex);
}

void AttributeTable::ClearCellBit(int colIndex, int rowIndex)
{
  ClearBit(this->cellSetBits, rowIndex * this->numColumns + colIndex);
}

// T must have the width AttrTypeSize gives the type; the checks in CellOf run first.
template<class T>
T AttributeTable::LoadTyped(int colIndex, int rowIndex, AttributeType type) const
{
  return LoadCell<T>(this->CellOf(colIndex, rowIndex, type, TypeCheckText(type)));
}

// Stores the value, then marks the cell set and, while tracked, changed.
template<class T>
void AttributeTable::StoreTyped(int colIndex, int rowIndex, AttributeType type, const T& value)
{
  StoreCell(this->CellOf(colIndex, rowIndex, type, TypeCheckText(type)), value);
  this->MarkSet(colIndex, rowIndex);
}

int AttributeTable::GetInt(int colIndex, int rowIndex) const
{
  return this->LoadTyped<int32_t>(colIndex, rowIndex, IntType);
}

void AttributeTable::SetInt(int colIndex, int rowIndex, int value)
{
  this->StoreTyped<int32_t>(colIndex, rowIndex, IntType, value);
}

bool AttributeTable::GetBool(int colIndex, int rowIndex) const
{
  // Bools are stored as a 4-byte 0 or 1; any nonzero value reads as true.
  return this->LoadTyped<int32_t>(colIndex, rowIndex, BoolType) != 0;
}

void AttributeTable::SetBool(int colIndex, int rowIndex, bool value)
{
  this->StoreTyped<int32_t>(colIndex, rowIndex, BoolType, value ? 1 : 0);
}

float AttributeTable::GetFloat(int colIndex, int rowIndex) const
{
  return this->LoadTyped<float>(colIndex, rowIndex, FloatType);
}

void AttributeTable::SetFloat(int colIndex, int rowIndex, float value)
{
  this->StoreTyped(colIndex, rowIndex, FloatType, value);
}

DateTime AttributeTable::GetDateTime(int colIndex, int rowIndex) const
{
  // DateTime cells hold the 8-byte tick count.
  return DateTime(this->LoadTyped<int64_t>(colIndex, rowIndex, DateTimeType));
}

void AttributeTable::SetDateTime(int colIndex, int rowIndex, DateTime value)
{
  this->StoreTyped<int64_t>(colIndex, rowIndex, DateTimeType, value.Ticks());
}

Math::Vector3 AttributeTable::GetVector3(int colIndex, int rowIndex) const
{
  return this->LoadTyped<Math::Vector3>(colIndex, rowIndex, Vector3Type);
}

void AttributeTable::SetVector3(int colIndex, int rowIndex, const Math::Vector3& value)
{
  this->StoreTyped(colIndex, rowIndex, Vector3Type, value);
}

Math::Vector4 AttributeTable::GetVector4(int colIndex, int rowIndex) const
{
  return this->LoadTyped<Math::Vector4>(colIndex, rowIndex, Vector4Type);
}

void AttributeTable::SetVector4(int colIndex, int rowIndex, const Math::Vector4& value)
{
  this->StoreTyped(colIndex, rowIndex, Vector4Type, value);
}

Math::Matrix44 AttributeTable::GetMatrix44(int colIndex, int rowIndex) const
{
  return this->LoadTyped<Math::Matrix44>(colIndex, rowIndex, Matrix44Type);
}

void AttributeTable::SetMatrix44(int colIndex, int rowIndex, const Math::Matrix44& value)
{
  this->StoreTyped(colIndex, rowIndex, Matrix44Type, value);
}

const String& AttributeTable::GetString(int colIndex, int rowIndex) const
{
  // A cell with no object reads as this shared empty text. The reference returned lives only as
  // long as the cell's object, which row removal and Clear delete.
  static const String empty;
  const String* text = LoadCell<String*>(this->CellOf(colIndex, rowIndex, StringType, TypeCheckText(StringType)));
  return text != nullptr ? *text : empty;
}

void AttributeTable::SetString(int colIndex, int rowIndex, const String& value)
{
  uint8_t* cell = this->CellOf(colIndex, rowIndex, StringType, TypeCheckText(StringType));
  String* text = LoadCell<String*>(cell);
  // The first set allocates the object and later sets assign into it, so the pointer in the cell
  // stays the same.
  if (text == nullptr)
    StoreCell(cell, new String(value));
  else
    *text = value;
  this->MarkSet(colIndex, rowIndex);
}

const Blob& AttributeTable::GetBlob(int colIndex, int rowIndex) const
{
  static const Blob empty;
  const Blob* blob = LoadCell<Blob*>(this->CellOf(colIndex, rowIndex, BlobType, TypeCheckText(BlobType)));
  return blob != nullptr ? *blob : empty;
}

void AttributeTable::SetBlob(int colIndex, int rowIndex, const Blob& value)
{
  uint8_t* cell = this->CellOf(colIndex, rowIndex, BlobType, TypeCheckText(BlobType));
  Blob* blob = LoadCell<Blob*>(cell);
  if (blob == nullptr)
    StoreCell(cell, new Blob(value));
  else
    *blob = value;
  this->MarkSet(colIndex, rowIndex);
}

// Finds the column by id, then reads through the typed getter of the column's type, so the same
// type and bounds checks apply. Vector and matrix columns fall to the default: an error and an
// empty attribute.
Attribute AttributeTable::GetAttribute(const AttrId& id, int rowIndex) const
{
  const int c = this->ColumnOf(id);
  switch (this->ColumnAttrType(c))
  {
  case IntType:
    return Attribute(id, this->GetInt(c, rowIndex));
  case BoolType:
    return Attribute(id, this->GetBool(c, rowIndex));
  case FloatType:
    return Attribute(id, this->GetFloat(c, rowIndex));
  case DateTimeType:
    return Attribute(id, this->GetDateTime(c, rowIndex));
  case StringType:
    return Attribute(id, this->GetString(c, rowIndex));
  case BlobType:
    return Attribute(id, this->GetBlob(c, rowIndex));
  default:
    Error("AttributeTable::SetAttribute(): unsupported attribute type!");
    return Attribute();
  }
}

// ---------------------------------------------------------------------------------------------
// Rows

void AttributeTable::WriteDefault(int colIndex, int rowIndex)
{
  // Written in place: a new row takes every column's default, so the typed setters' checks and
  // a text object per empty text cell would cost more than the row itself.
  const Column& column = this->columns[colIndex];
  // Passes GetDataPtr's bounds checks but skips the type check; the column's own type chooses how
  // the default is stored.
  uint8_t* cell = this->GetDataPtr(colIndex, rowIndex);
  switch (column.type)
  {
  case IntType:
    StoreCell<int32_t>(cell, column.id.GetIntDefault());
    break;
  case BoolType:
    StoreCell<int32_t>(cell, column.id.GetBoolDefault() ? 1 : 0);
    break;
  case FloatType:
    StoreCell(cell, column.id.GetFloatDefault());
    break;
  case DateTimeType:
    StoreCell<int64_t>(cell, column.id.GetDateTimeDefault().Ticks());
    break;
  case Vector3Type:
    StoreCell(cell, column.id.GetVector3Default());
    break;
  case Vector4Type:
    StoreCell(cell, column.id.GetVector4Default());
    break;
  case Matrix44Type:
    StoreCell(cell, column.id.GetMatrix44Default());
    break;
  case StringType:
  {
    // An empty text needs no object: a cell without one reads as the empty text.
    const String& value = column.id.GetStringDefault();
    // An object already in the cell is reused: the default is assigned into it rather than freed.
    String* text = LoadCell<String*>(cell);
    if (text != nullptr)
      *text = value;
    else if (!value.IsEmpty())
      StoreCell(cell, new String(value));
    break;
  }
  case BlobType:
  {
    const Blob& value = column.id.GetBlobDefault();
    Blob* blob = LoadCell<Blob*>(cell);
    if (blob != nullptr)
      *blob = value;
    else if (value.Size() > 0)
      StoreCell(cell, new Blob(value));
    break;
  }
  default:
    Error("Invalid column attribute type!");
    return;
  }
  // A default is not a set value: the set bit is cleared, so CellText shows [null]. An invalid
  // type returns above with the bit untouched.
  this->ClearCellBit(colIndex, rowIndex);
}

void AttributeTable::InitRow(int rowIndex)
{
  // Leaves the row's change marks to the caller.
  for (int c = 0; c < this->numColumns; ++c)
    this->WriteDefault(c, rowIndex);
}

void AttributeTable::InitColumn(int colIndex)
{
  F_ASSERT(colIndex >= 0 && colIndex < this->numColumns);
  // A column added to rows that exist changes each of them.
  for (int r = 0; r < this->numRows; ++r)
  {
    this->WriteDefault(colIndex, r);
    // Only the change marks: the cell bit stays clear because the value is a default.
    this->MarkChanged(colIndex, r);
  }
}

void AttributeTable::ReserveRows(int rows)
{
  // Only grows; a smaller count keeps the block as it is.
  if (rows > this->allocRows)
    this->Reallocate(this->rowStride, this->numColumns, rows);
}

int AttributeTable::AddRow()
{
  // The block grows geometrically: a table that gains rows one by one (the day's offers, the
  // finished jobs) would otherwise copy every row it holds for each few rows added.
  if (this->numRows == this->allocRows)
    this->Reallocate(this->rowStride, this->numColumns, Memory::GrowCapacity(this->numRows + 1));
  const int index = this->numRows++;
  // InitRow needs the row's text and blob pointers to be null or owned; Reallocate and
  // RemoveDeletedRows keep rows past the end zeroed for this.
  this->InitRow(index);
  if (this->trackModifications)
  {
    // A new row is written whole: its cells carry no change marks of their own.
    if (this->numColumns > 0)
    {
      this->rowModifiedBuffer[index] = 1;
      this->valuesModified = true;
    }
    this->newRowIndices.Append(index);
    this->rowNewBuffer[index] = 1;
    this->isModified = true;
  }
  return index;
}

// Only marks the row: it stays in the table, readable, until RemoveDeletedRows. With tracking off
// the call does nothing after its checks, so the row is never removed.
void AttributeTable::DeleteRow(int rowIndex)
{
  F_ASSERT(rowIndex >= 0 && rowIndex < this->numRows);
  F_ASSERT(this->rowDeletedBuffer != nullptr);
  F_ASSERT(!this->IsRowDeleted(rowIndex));
  if (!this->trackModifications)
    return;
  this->deletedRowIndices.Append(rowIndex);
  this->rowDeletedBuffer[rowIndex] = 1;
  this->isModified = true;
}

void AttributeTable::CheckRowFlagIndex(int rowIndex) const
{
  // Calls the assertion handler directly and aborts, so an out-of-range row never reads past the
  // flag arrays.
  if (!((rowIndex >= 0) && (rowIndex < this->numRows)))
  {
    AssertionFailed("(rowIndex >= 0) && (rowIndex < this->numRows)", __FILE__, __LINE__);
    std::abort();
  }
}

bool AttributeTable::IsRowNew(int rowIndex) const
{
  this->CheckRowFlagIndex(rowIndex);
  return this->rowNewBuffer[rowIndex] != 0;
}

bool AttributeTable::IsRowModified(int rowIndex) const
{
  this->CheckRowFlagIndex(rowIndex);
  F_ASSERT(this->rowModifiedBuffer != nullptr);
  return this->rowModifiedBuffer[rowIndex] != 0;
}

bool AttributeTable::IsRowDeleted(int rowIndex) const
{
  this->CheckRowFlagIndex(rowIndex);
  F_ASSERT(this->rowDeletedBuffer != nullptr);
  return this->rowDeletedBuffer[rowIndex] != 0;
}

bool AttributeTable::IsCellModified(int colIndex, int rowIndex) const
{
  this->CheckRowFlagIndex(rowIndex);
  F_ASSERT(colIndex >= 0 && colIndex < this->numColumns);
  // Reads the changed bits, not the set bits: cells set with tracking off read as unmodified,
  // while a column added to existing rows reads as modified.
  return TestBit(this->cellChangedBits, rowIndex * this->numColumns + colIndex);
}

// ---------------------------------------------------------------------------------------------
// Change tracking

Array<int> AttributeTable::GetModifiedRows() const
{
  // Walks the row flags in order, so the result is ascending. New rows are listed by
  // GetNewRowIndices and deleted rows by GetDeletedRowIndices.
  Array<int> rows;
  for (int r = 0; r < this->numRows; ++r)
  {
    if (this->rowModifiedBuffer[r] != 0 && this->rowNewBuffer[r] == 0 && this->rowDeletedBuffer[r] == 0)
      rows.Append(r);
  }
  return rows;
}

// Clears the change marks and both row lists but keeps the set bits and the rows: a row marked
// deleted stays in the table, and RemoveDeletedRows no longer removes it.
void AttributeTable::ResetModifiedState()
{
  this->newRowIndices.Clear();
  this->deletedRowIndices.Clear();
  // A table that never had a block has no flags to clear.
  if (this->valueBuffer != nullptr)
  {
    std::memset(this->rowNewBuffer, 0, this->numRows);
    std::memset(this->rowDeletedBuffer, 0, this->numRows);
    std::memset(this->rowModifiedBuffer, 0, this->numRows);
    std::memset(this->cellChangedBits, 0, CellBitBytes(this->numColumns, this->numRows));
  }
  this->isModified = false;
  this->valuesModified = false;
}

// Takes back every deletion: the rows stay and read as not deleted.
void AttributeTable::ClearDeletedRows()
{
  this->deletedRowIndices.Clear();
  if (this->valueBuffer != nullptr)
    std::memset(this->rowDeletedBuffer, 0, this->numRows);
}

void AttributeTable::RemoveDeletedRows()
{
  if (this->deletedRowIndices.IsEmpty())
    return;
  // Rows before the first deleted one stay where they are.
  int first = this->numRows;
  for (int i = 0; i < this->deletedRowIndices.Size(); ++i)
    first = std::min(first, this->deletedRowIndices[i]);
  // kept is the next slot to fill and trails r by the deleted rows seen so far. Deleting rows 1
  // and 3 of 5 moves row 2 to 1 and row 4 to 2, leaving 3 rows.
  int kept = first;
  for (int r = first; r < this->numRows; ++r)
  {
    uint8_t* row = this->valueBuffer + static_cast<size_t>(r) * this->rowStride;
    if (this->rowDeletedBuffer[r] != 0)
    {
      // The row's objects are deleted with it; its bytes are later overwritten by a kept row or
      // zeroed below.
      this->FreeCellObjects(row);
      continue;
    }
    if (kept != r)
    {
      // Moving the bytes moves the pointers: the row at kept now owns those objects.
      std::memcpy(this->valueBuffer + static_cast<size_t>(kept) * this->rowStride, row, this->rowStride);
      this->rowModifiedBuffer[kept] = this->rowModifiedBuffer[r];
      this->rowNewBuffer[kept] = this->rowNewBuffer[r];
      this->rowDeletedBuffer[kept] = 0;
      // Bits are copied within the same bitset. The target index is always below the source and
      // sources are read in rising order, so no bit is overwritten before it is read.
      for (int c = 0; c < this->numColumns; ++c)
      {
        const int from = r * this->numColumns + c;
        const int to = kept * this->numColumns + c;
        if (TestBit(this->cellSetBits, from))
          SetBit(this->cellSetBits, to);
        else
          ClearBit(this->cellSetBits, to);
        if (TestBit(this->cellChangedBits, from))
          SetBit(this->cellChangedBits, to);
        else
          ClearBit(this->cellChangedBits, to);
      }
    }
    ++kept;
  }
  // Rows past the end hold no objects and no marks: a row added there starts from zero bytes.
  const size_t freed = static_cast<size_t>(this->numRows - kept);
  // The tail still holds copies of pointers that moved up; zeroing them keeps a row added there
  // from writing its defaults into, and later deleting, objects another row owns.
  std::memset(this->valueBuffer + static_cast<size_t>(kept) * this->rowStride, 0, freed * this->rowStride);
  std::memset(this->rowModifiedBuffer + kept, 0, freed);
  std::memset(this->rowNewBuffer + kept, 0, freed);
  std::memset(this->rowDeletedBuffer + kept, 0, freed);
  for (int r = kept; r < this->numRows; ++r)
  {
    for (int c = 0; c < this->numColumns; ++c)
    {
      ClearBit(this->cellSetBits, r * this->numColumns + c);
      ClearBit(this->cellChangedBits, r * this->numColumns + c);
    }
  }
  this->numRows = kept;
  this->deletedRowIndices.Clear();
  this->newRowIndices.Clear();
  // Row indices have shifted, so the new-row list is rebuilt from the flags, ascending.
  for (int r = 0; r < this->numRows; ++r)
  {
    if (this->rowNewBuffer[r] != 0)
      this->newRowIndices.Append(r);
  }
}

// Deleting a null pointer does nothing, so cells that never got an object cost nothing here. The
// row's bytes are left as they are.
void AttributeTable::FreeCellObjects(const uint8_t* row)
{
  for (int c = 0; c < this->numColumns; ++c)
  {
    const uint8_t* cell = row + this->columns[c].byteOffset;
    if (this->columns[c].type == StringType)
      delete LoadCell<String*>(cell);
    else if (this->columns[c].type == BlobType)
      delete LoadCell<Blob*>(cell);
  }
}

void AttributeTable::Clear()
{
  // Columns, stride and column count stay, so rows can be added again at once; the next AddRow
  // allocates a fresh block.
  for (int r = 0; r < this->numRows; ++r)
    this->FreeCellObjects(this->valueBuffer + static_cast<size_t>(r) * this->rowStride);
  if (this->valueBuffer != nullptr)
    Memory::GetHeap(Memory::DefaultHeap)->Free(this->valueBuffer);
  this->valueBuffer = nullptr;
  this->cellSetBits = nullptr;
  this->cellChangedBits = nullptr;
  this->rowModifiedBuffer = nullptr;
  this->rowDeletedBuffer = nullptr;
  this->rowNewBuffer = nullptr;
  this->numRows = 0;
  this->allocRows = 0;
  this->isModified = false;
  this->valuesModified = false;
}

// ---------------------------------------------------------------------------------------------
// Debug text

String AttributeTable::CellText(int colIndex, int rowIndex) const
{
  // A cell holding its default shows [null], whatever the default is.
  if (!this->CellBit(colIndex, rowIndex))
    return String("[null]");
  switch (this->columns[colIndex].type)
  {
  case IntType:
    return String::FromFormat("%d", this->GetInt(colIndex, rowIndex));
  case BoolType:
    return String(this->GetBool(colIndex, rowIndex) ? "true" : "false");
  case FloatType:
    return String::FromFormat("%g", static_cast<double>(this->GetFloat(colIndex, rowIndex)));
  case DateTimeType:
    return this->GetDateTime(colIndex, rowIndex).ToDefaultString();
  case Vector3Type:
  {
    const Math::Vector3 v = this->GetVector3(colIndex, rowIndex);
    return String::FromFormat("%.6f,%.6f,%.6f", double(v.x), double(v.y), double(v.z));
  }
  case Vector4Type:
  {
    const Math::Vector4 v = this->GetVector4(colIndex, rowIndex);
    return String::FromFormat("%.6f,%.6f,%.6f,%.6f", double(v.x), double(v.y), double(v.z), double(v.w));
  }
  case Matrix44Type:
    // Matrix cells print as empty text.
    return String();
  case StringType:
    return this->GetString(colIndex, rowIndex);
  case BlobType:
    return String("[blob]");
  default:
    return String("[invalid]");
  }
}

// Builds a header line and one line per row, column by column: each column's text is appended,
// then every line is padded to the widest line so far, plus 2 before the next column, so the
// columns line up.
String AttributeTable::ToString() const
{
  if (this->columns.IsEmpty())
    return String("[empty]\n");
  Array<String> lines;
  lines.Append(String("M  "));
  for (int r = 0; r < this->numRows; ++r)
  {
    // Marker priority: deleted, then new, then modified. It reads the flag arrays directly, so it
    // needs a block once rows exist.
    const char* marker = this->rowDeletedBuffer[r] ? "-  " : this->rowNewBuffer[r] ? "+  " : this->rowModifiedBuffer[r] ? "*  " : "   ";
    lines.Append(String(marker));
  }
  int width = 0;
  for (int c = 0; c < this->columns.Size(); ++c)
  {
    lines[0].Append(this->columns[c].id.GetName());
    for (int r = 0; r < this->numRows; ++r)
      lines[r + 1].Append(this->CellText(c, r));
    for (int i = 0; i < lines.Size(); ++i)
    {
      if (lines[i].Length() > width)
        width = lines[i].Length();
    }
    // No gap after the last column. With header "M  Id" 5 wide and row "+  7" 4 wide, width
    // becomes 7 and both lines are padded to 7.
    if (c + 1 < this->columns.Size())
      width += 2;
    for (int i = 0; i < lines.Size(); ++i)
      lines[i].Resize(width, u' ');
  }
  String text;
  for (int i = 0; i < lines.Size(); ++i)
  {
    text.Append(lines[i]);
    text.Append("\n");
    // A dash rule as wide as the table follows the header.
    if (i == 0)
    {
      String dashes;
      dashes.Resize(width, u'-');
      text.Append(dashes);
      text.Append("\n");
    }
  }
  return text;
}
} // namespace F::Attr
