// The engine-neutral filter set: editing its token tree.
#include "framework/db/filterset.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Db::FilterSet, "Db::FilterSet", "S_FS", F::RefCounted);

namespace F::Db
{
// Each child is held by a unique_ptr, so the returned pointer stays valid when the vector grows;
// the child lives until its parent's children are cleared.
FilterSet::Node* FilterSet::Node::Append(const Token& value)
{
  this->children.push_back(std::make_unique<Node>(this, value));
  return this->children.back().get();
}

FilterSet::FilterSet() = default;

FilterSet::~FilterSet() = default;

// Appends under the node that is currently open, which is the root or the innermost unclosed
// block; the cursor itself stays where it is, and every edit marks the set changed.
void FilterSet::AddToken(const Token& token)
{
  F_ASSERT(this->curToken != nullptr);
  this->curToken->Append(token);
  this->changed = true;
}

// The value is kept both in the token and in the values array, in the order the checks are added,
// so Values lines up with the checks as they appear in the tree.
void FilterSet::AddCheck(Token::Type type, const Attr::Attribute& attr)
{
  this->AddToken(Token(type, attr));
  this->values.Append(attr);
}

void FilterSet::AddEqualCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::Equal, attr);
}

void FilterSet::AddNotEqualCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::NotEqual, attr);
}

void FilterSet::AddGreaterCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::Greater, attr);
}

void FilterSet::AddLessCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::Less, attr);
}

void FilterSet::AddGreaterOrEqualCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::GreaterOrEqual, attr);
}

void FilterSet::AddLessOrEqualCheck(const Attr::Attribute& attr)
{
  this->AddCheck(Token::LessOrEqual, attr);
}

void FilterSet::AddAnd()
{
  this->AddToken(Token(Token::And));
}

void FilterSet::AddOr()
{
  this->AddToken(Token(Token::Or));
}

void FilterSet::BeginBlock()
{
  F_ASSERT(this->curToken != nullptr);
  // The cursor moves into the new block, so later tokens become its children until EndBlock:
  // BeginBlock, AddEqualCheck(a), AddOr, AddEqualCheck(b), EndBlock leaves one Block under the
  // root holding three tokens.
  this->curToken = this->curToken->Append(Token(Token::Block));
  this->changed = true;
}

void FilterSet::EndBlock()
{
  F_ASSERT(this->curToken != nullptr);
  F_ASSERT(this->curToken->HasParent());
  F_ASSERT(this->curToken->Value().GetType() != Token::Root);
  F_ASSERT(this->curToken->NumChildren() > 0);
  // First and Last dereference the front and back child, so they are only asked of a non-empty
  // block; the checks reject a block that starts with a connective or ends with And, Or or Not.
  if (this->curToken->NumChildren() > 0)
  {
    F_ASSERT(this->curToken->First().Value().GetType() != Token::And);
    F_ASSERT(this->curToken->First().Value().GetType() != Token::Or);
    F_ASSERT(this->curToken->Last().Value().GetType() != Token::And);
    F_ASSERT(this->curToken->Last().Value().GetType() != Token::Or);
    F_ASSERT(this->curToken->Last().Value().GetType() != Token::Not);
  }
  // The cursor moves up even when the asserted checks fail; the root has no parent, so the cursor
  // never leaves it.
  if (this->curToken->HasParent())
    this->curToken = this->curToken->Parent();
  this->changed = true;
}

void FilterSet::Clear()
{
  // Dropping the root's children frees the whole tree, and the cursor goes back to the root, so
  // any blocks still open are abandoned.
  this->root.ClearChildren();
  this->values.Clear();
  this->curToken = &this->root;
  this->changed = true;
}
} // namespace F::Db
