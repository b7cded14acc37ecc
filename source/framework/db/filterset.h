#pragma once
// F::Db::FilterSet: a tree of comparison and connective tokens that selects the rows of a dataset.
#include "framework/attr/attribute.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/util/array.h"

#include <memory>
#include <vector>

namespace F::Db
{
class Command;

class FilterSet : public RefCounted
{
  F_DECLARE_CLASS(FilterSet);

public:
  class Token
  {
  public:
    enum Type
    {
      Equal = 0,
      NotEqual = 1,
      Greater = 2,
      Less = 3,
      GreaterOrEqual = 4,
      LessOrEqual = 5,
      And = 6,
      Or = 7,
      Not = 8,
      Block = 9,
      Root = 10,
    };
    Token() = default;
    explicit Token(Type type) : type(type) {}
    Token(Type type, const Attr::Attribute& attr) : type(type), id(attr.GetAttrId()), value(attr.GetValue()) {}
    Type GetType() const { return this->type; }
    const Attr::AttrId& GetAttrId() const { return this->id; }
    const Variant& GetValue() const { return this->value; }

  private:
    Type type = Root;
    Attr::AttrId id;
    Variant value;
  };

  /// One token of the tree; a block or the root holds its child tokens.
  class Node
  {
  public:
    Node(Node* parent, const Token& token) : parent(parent), token(token) {}
    bool HasParent() const { return this->parent != nullptr; }
    Node* Parent() const { return this->parent; }
    const Token& Value() const { return this->token; }
    int NumChildren() const { return static_cast<int>(this->children.size()); }
    const Node& Child(int index) const { return *this->children.at(static_cast<size_t>(index)); }
    const Node& First() const { return *this->children.front(); }
    const Node& Last() const { return *this->children.back(); }
    Node* Append(const Token& value);
    void ClearChildren() { this->children.clear(); }

  private:
    Node* parent;
    Token token;
    std::vector<std::unique_ptr<Node>> children;
  };

  ~FilterSet() override;

  void BeginBlock();
  void EndBlock();
  void AddEqualCheck(const Attr::Attribute& attr);
  void AddNotEqualCheck(const Attr::Attribute& attr);
  void AddGreaterCheck(const Attr::Attribute& attr);
  void AddLessCheck(const Attr::Attribute& attr);
  void AddGreaterOrEqualCheck(const Attr::Attribute& attr);
  void AddLessOrEqualCheck(const Attr::Attribute& attr);
  void AddAnd();
  void AddOr();
  void Clear();
  bool IsEmpty() const { return this->root.NumChildren() == 0; }
  bool IsChanged() const { return this->changed; }

  /// The WHERE text; the filter must not be empty.
  virtual String BuildWhere() = 0;
  /// Binds the comparison values at first, first + 1, ...; returns their number.
  virtual int BindValues(const Ptr<Command>& cmd, int first) = 0;

  const Node& RootNode() const { return this->root; }
  /// The comparison values in the order of their placeholders.
  const Array<Attr::Attribute>& Values() const { return this->values; }

protected:
  FilterSet();

private:
  void AddCheck(Token::Type type, const Attr::Attribute& attr);
  void AddToken(const Token& token);

  Node root{nullptr, Token(Token::Root)};
  Node* curToken = &root;
  Array<Attr::Attribute> values;
  bool changed = false;
};
} // namespace F::Db
