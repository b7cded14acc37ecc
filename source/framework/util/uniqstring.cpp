// The interned-string reference table and its lock.
#include "framework/util/uniqstring.h"

#include "framework/core/debug.h"
#include "framework/threading/criticalsection.h"
#include "framework/threading/lock.h"
#include "framework/util/dictionary.h"

namespace F
{
namespace
{
struct ReferenceTable
{
  Threading::CriticalSection lock;
  Dictionary<String, int32_t> entries;
};

ReferenceTable& Table()
{
  // Made on first use, so handles made by static initialisers of any file find it ready, and
  // never destroyed, so handles in static storage may still let go of their entries while
  // the process ends (the program's own end skips static destructors anyway).
  static ReferenceTable* const table = new ReferenceTable;
  return *table;
}
} // namespace

template<class T>
Uniq<T>::Uniq(const Uniq& other)
{
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  this->text = other.text;
  this->count = other.count;
  if (this->count != nullptr)
    ++*this->count;
}

template<class T>
Uniq<T>& Uniq<T>::operator=(const Uniq& other)
{
  if (this->text == other.text)
    return *this;
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  if (this->count != nullptr)
    --*this->count;
  this->text = other.text;
  this->count = other.count;
  if (this->count != nullptr)
    ++*this->count;
  return *this;
}

template<class T>
Uniq<T>::~Uniq()
{
  if (this->count == nullptr)
    return;
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  --*this->count;
  this->text = nullptr;
  this->count = nullptr;
}

template<class T>
void Uniq<T>::Assign(const T& text)
{
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  if (this->count != nullptr)
    --*this->count;
  uint32_t hash;
  DictionaryLink* found = table.entries.FindNode(text, hash);
  auto* node = static_cast<Dictionary<String, int32_t>::Node*>(found);
  if (found->next == nullptr)
    node = table.entries.AddNode(hash, text, 0);
  F_ASSERT(node != nullptr);
  this->text = &node->key;
  this->count = &node->value;
  ++*this->count;
}

template<class T>
const T& Uniq<T>::Get() const
{
  static const T empty;
  return this->text != nullptr ? *this->text : empty;
}

template<class T>
void Uniq<T>::PurgeUnreferenced()
{
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  auto it = table.entries.begin();
  while (it != table.entries.end())
  {
    if (it.Value() == 0)
      it = table.entries.Erase(it);
    else
      ++it;
  }
}

template<class T>
int Uniq<T>::ReferenceTableSize()
{
  ReferenceTable& table = Table();
  Threading::Lock lock(&table.lock);
  return table.entries.Size();
}

template class Uniq<String>;

UniqString::UniqString(const char* text)
{
  this->Assign(String(text));
}

UniqString& UniqString::operator=(const char* text)
{
  this->Assign(String(text));
  return *this;
}
} // namespace F
