// SQLite filter sets: the WHERE text built depth-first from the token tree.
#include "framework/db/sqlite/sqlitefilterset.h"

#include "framework/db/command.h"

F_IMPLEMENT_CLASS(F::Db::SQLiteFilterSet, "Db::SQLiteFilterSet", "SLFS", F::Db::FilterSet);

namespace F::Db
{
SQLiteFilterSet::SQLiteFilterSet() = default;

SQLiteFilterSet::~SQLiteFilterSet() = default;

// Must not be called on an empty set. The text starts at the root, which adds no parentheses of
// its own.
String SQLiteFilterSet::BuildWhere()
{
  F_ASSERT(!this->IsEmpty());
  String text;
  this->RecurseBuildWhere(&this->RootNode(), text);
  return text;
}

// The tree is walked depth-first, each comparison adding name, operator and "?". Root[Equal level,
// And, Block[Greater score, Or, Less score]] gives "level=? AND  ( score>? OR score<? ) ", so the
// values must come in the same order as the comparisons. Attribute names are written unquoted.
void SQLiteFilterSet::RecurseBuildWhere(const Node* curNode, String& text) const
{
  F_ASSERT(0 != curNode);
  static const char* const operators[] = {"=", "<>", ">", "<", ">=", "<="};
  const Token& token = curNode->Value();
  switch (token.GetType())
  {
  case Token::Equal:
  case Token::NotEqual:
  case Token::Greater:
  case Token::Less:
  case Token::GreaterOrEqual:
  case Token::LessOrEqual:
    F_ASSERT(token.GetAttrId().IsValid());
    text.Append(token.GetAttrId().GetName());
    // The token type indexes the operator table directly, so the six comparison types must have
    // the values 0 to 5 in this order.
    text.Append(operators[token.GetType()]);
    text.Append("?");
    break;
  case Token::And:
    text.Append(" AND ");
    break;
  case Token::Or:
    text.Append(" OR ");
    break;
  case Token::Not:
    text.Append(" NOT ");
    break;
  case Token::Block:
  case Token::Root:
    if (token.GetType() == Token::Block)
      text.Append(" ( ");
    for (int i = 0; i < curNode->NumChildren(); ++i)
      this->RecurseBuildWhere(&curNode->Child(i), text);
    if (token.GetType() == Token::Block)
      text.Append(" ) ");
    break;
  default:
    // An unknown token adds nothing to the text.
    Error("Filter::RecurseBuildWhere(): invalid token type!");
    break;
  }
}

// The values are taken in the order of their placeholders in the WHERE text.
int SQLiteFilterSet::BindValues(const Ptr<Command>& cmd, int first)
{
  return BindAttributes(cmd, this->Values(), first);
}

// Value i goes to index first + i. Returns the count of values; OnPerformQuery starts at 0, so the
// count is also where the sort order starts.
int BindAttributes(const Ptr<Command>& cmd, const Array<Attr::Attribute>& values, int first)
{
  F_ASSERT(cmd.IsValid());
  for (int i = 0; i < values.Size(); ++i)
  {
    const Attr::Attribute& value = values[i];
    const int index = first + i;
    switch (value.AttrType())
    {
    case Attr::IntType:
      cmd->BindInt(index, value.GetInt());
      break;
    case Attr::BoolType:
      cmd->BindBool(index, value.GetBool());
      break;
    case Attr::FloatType:
      cmd->BindFloat(index, value.GetFloat());
      break;
    case Attr::DateTimeType:
      cmd->BindDateTime(index, value.GetDateTime());
      break;
    case Attr::StringType:
      cmd->BindString(index, value.GetString());
      break;
    case Attr::BlobType:
      cmd->BindBlob(index, value.GetBlob());
      break;
    // A value of any other type is not bound but still takes up its index.
    default:
      break;
    }
  }
  return values.Size();
}
} // namespace F::Db
