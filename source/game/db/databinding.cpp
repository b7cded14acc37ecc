/*
 * Builds one bound column from three parts: an attribute, a mapping that reads its value per row,
 * and a formatter that turns the value into text. Constructors given a dataset wrap it in a
 * one-to-one mapping. Constructors given no formatter take a default chosen by the attribute's
 * type. GetText switches on that same type to call the matching mapping getter and Format
 * overload.
 */
#include "game/db/databinding.h"

#include "framework/core/debug.h"
#include "game/db/booleanformatter.h"
#include "game/db/genericformatter.h"

namespace F::Db
{
DataBinding::DataBinding(const Attr::AttrId& attr, Ptr<Dataset> dataSet)
  : attr(attr), mapping(new OneToOneDataMapping(attr, dataSet))
{
  this->CreateDefaultFormatter();
}

DataBinding::DataBinding(const Attr::AttrId& attr, Ptr<Dataset> dataSet, Ptr<ValueFormatter> formatter)
  : attr(attr), mapping(new OneToOneDataMapping(attr, dataSet)), formatter(formatter)
{
  // A formatter supplied by the caller replaces the default and must not be null; its Format
  // overload for the attribute's type is the one GetText calls.
  F_ASSERT(formatter != nullptr);
}

DataBinding::DataBinding(const Attr::AttrId& attr, Ptr<DataMapping> mapping) : attr(attr), mapping(mapping)
{
  F_ASSERT(mapping != nullptr);
  this->CreateDefaultFormatter();
}

DataBinding::DataBinding(const Attr::AttrId& attr, Ptr<DataMapping> mapping, Ptr<ValueFormatter> formatter)
  : attr(attr), mapping(mapping), formatter(formatter)
{
  F_ASSERT(mapping != nullptr);
  F_ASSERT(formatter != nullptr);
}

void DataBinding::CreateDefaultFormatter()
{
  switch (this->attr.AttrType())
  {
  case Attr::IntType:
    this->formatter = new GenericFormatter("%d");
    break;
  case Attr::BoolType:
    this->formatter = new BooleanFormatter("true", "false");
    break;
  case Attr::FloatType:
    this->formatter = new GenericFormatter("%.2f");
    break;
  case Attr::DateTimeType:
    this->formatter = new GenericFormatter("%Y-%m-%d");
    break;
  case Attr::StringType:
    this->formatter = new GenericFormatter("%s");
    break;
  // Any other type reports an error and leaves the formatter unset. GetText takes the same default
  // branch for that attribute, so the unset formatter is never called.
  default:
    Error("Unsupported type!");
    break;
  }
}

String DataBinding::GetText(int row) const
{
  switch (this->attr.AttrType())
  {
  case Attr::IntType:
    return this->formatter->Format(this->mapping->GetInt(row));
  case Attr::BoolType:
    return this->formatter->Format(this->mapping->GetBool(row));
  case Attr::FloatType:
    return this->formatter->Format(this->mapping->GetFloat(row));
  case Attr::DateTimeType:
    return this->formatter->Format(this->mapping->GetDateTime(row));
  case Attr::StringType:
    return this->formatter->Format(this->mapping->GetString(row));
  default:
    Error("Unsupported type!");
    return String();
  }
}
} // namespace F::Db
