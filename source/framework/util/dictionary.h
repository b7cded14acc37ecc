#pragma once
// F::Dictionary: the framework's hashed map, a value type with copy-on-write storage.
//
// A dictionary holds one pointer to a table: a bucket array of singly linked chains whose
// last link points back at the table itself (the table starts with a null link, which tells
// it apart from a node). Keys are identified by their 32-bit hash alone (HashKey, hashcode.h):
// two keys with equal hashes are one key. Nodes are added at the head of their bucket and the
// table grows before the load would exceed one node per bucket, to the next size of a fixed
// list (5, 11, 17, 37, ...). Iteration runs through the buckets in order and, within a
// bucket, newest node first. Copies share the table; a change through a shared copy first
// rebuilds a private table. All empty dictionaries share one static table.
#include "framework/core/debug.h"
#include "framework/memory/memory.h"
#include "framework/util/array.h"
#include "framework/util/hashcode.h"
#include "framework/util/relocatable.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace F
{
/// A link of a bucket chain: the first member of every node and of the table.
struct DictionaryLink
{
  DictionaryLink* next;
};

struct DictionaryTable : DictionaryLink
{
  DictionaryLink** buckets;
  int32_t bucketCount;
  int32_t count;
  std::atomic<int32_t> refCount;
};

/// The table of every empty dictionary: no buckets, one reference held by itself.
extern DictionaryTable EmptyDictionaryTable;

/// The bucket count that Reserve gives for a capacity in [1, 2^30].
int32_t DictionaryBucketCount(int capacity);

template<class K, class V>
class Dictionary
{
public:
  struct Node : DictionaryLink
  {
    uint32_t hash;
    K key;
    V value;
  };

  template<bool Const>
  class IteratorOf
  {
  public:
    using NodeType = std::conditional_t<Const, const Node, Node>;

    IteratorOf() = default;
    /// A writable iterator converts to a read-only one.
    template<bool C = Const, class = std::enable_if_t<C>>
    IteratorOf(const IteratorOf<false>& other) : link(other.link)
    {
    }

    NodeType& operator*() const { return *static_cast<NodeType*>(this->link); }
    NodeType* operator->() const { return static_cast<NodeType*>(this->link); }
    const K& Key() const { return (**this).key; }
    auto& Value() const { return (**this).value; }
    IteratorOf& operator++()
    {
      this->link = Dictionary::IteratorNext(this->link);
      return *this;
    }
    bool operator==(const IteratorOf& other) const { return this->link == other.link; }
    bool operator!=(const IteratorOf& other) const { return this->link != other.link; }

  private:
    friend class Dictionary;
    friend class IteratorOf<true>;
    explicit IteratorOf(const DictionaryLink* link) : link(const_cast<DictionaryLink*>(link)) {}
    DictionaryLink* link = nullptr;
  };

  using Iterator = IteratorOf<false>;
  using ConstIterator = IteratorOf<true>;

  Dictionary() : table(TakeEmpty()) {}

  Dictionary(const Dictionary& other) : table(other.table)
  {
    this->table->refCount.fetch_add(1, std::memory_order_relaxed);
  }

  Dictionary(Dictionary&& other) noexcept : table(other.table) { other.table = TakeEmpty(); }

  ~Dictionary() { Release(this->table); }

  Dictionary& operator=(const Dictionary& other)
  {
    if (this->table != other.table)
    {
      other.table->refCount.fetch_add(1, std::memory_order_relaxed);
      Release(this->table);
      this->table = other.table;
    }
    return *this;
  }

  Dictionary& operator=(Dictionary&& other) noexcept
  {
    if (this != &other)
    {
      Release(this->table);
      this->table = other.table;
      other.table = TakeEmpty();
    }
    return *this;
  }

  int Size() const { return this->table->count; }
  bool IsEmpty() const { return this->table->count == 0; }
  /// The number of buckets (0 for a table that has none yet).
  int BucketCount() const { return this->table->bucketCount; }

  void Clear()
  {
    Release(this->table);
    this->table = TakeEmpty();
  }

  /// Overwrites the value of key, or adds it; returns the node.
  Node* Set(const K& key, const V& value)
  {
    this->Detach();
    uint32_t hash;
    DictionaryLink* found = this->FindNode(key, hash);
    if (found != this->table)
    {
      static_cast<Node*>(found)->value = value;
      return static_cast<Node*>(found);
    }
    return this->AddNode(hash, key, value);
  }

  /// The value of key, added with V's default when missing.
  V& operator[](const K& key)
  {
    this->Detach();
    uint32_t hash;
    DictionaryLink* found = this->FindNode(key, hash);
    if (found != this->table)
      return static_cast<Node*>(found)->value;
    return this->AddNode(hash, key, V())->value;
  }

  /// A copy of the value of key, or of the default; never changes the dictionary.
  V ValueOrDefault(const K& key, const V& defaultValue) const
  {
    const DictionaryLink* found = this->Lookup(HashKey(key));
    return found != this->table ? static_cast<const Node*>(found)->value : defaultValue;
  }

  /// The value of key, or a static default value of V.
  const V& ValueOf(const K& key) const
  {
    static const V defaultValue{};
    const DictionaryLink* found = this->Lookup(HashKey(key));
    return found != this->table ? static_cast<const Node*>(found)->value : defaultValue;
  }

  bool Contains(const K& key) const { return this->Lookup(HashKey(key)) != this->table; }

  /// The node of key, or the end. The writable form detaches first.
  Iterator Find(const K& key)
  {
    this->Detach();
    return Iterator(this->Lookup(HashKey(key)));
  }
  ConstIterator Find(const K& key) const { return ConstIterator(this->Lookup(HashKey(key))); }

  /// The node of key or the end (the table), and the key's hash for a following AddNode.
  /// The caller detaches first when it means to change the node.
  DictionaryLink* FindNode(const K& key, uint32_t& hash)
  {
    hash = HashKey(key);
    return this->Lookup(hash);
  }

  /// Adds a node without looking for the key; the caller makes sure the hash is not present
  /// yet. Detaches a shared table and grows the buckets before the load would exceed 1.
  Node* AddNode(uint32_t hash, const K& key, const V& value);

  /// Removes the node at `it`; returns the next node in iteration order. The end stays the end.
  Iterator Erase(ConstIterator it);

  /// The keys in iteration order.
  Array<K> Keys() const
  {
    Array<K> keys(this->table->count);
    for (ConstIterator it = this->begin(); it != this->end(); ++it)
      keys.Append(it.Key());
    return keys;
  }

  /// The key of the first node in iteration order whose value equals value, else the default.
  K KeyOf(const V& value, const K& defaultKey) const
  {
    for (ConstIterator it = this->begin(); it != this->end(); ++it)
    {
      if (it.Value() == value)
        return it.Key();
    }
    return defaultKey;
  }

  bool operator==(const Dictionary& other) const
  {
    if (this->table == other.table)
      return true;
    if (this->table->count != other.table->count)
      return false;
    for (ConstIterator it = this->begin(); it != this->end(); ++it)
    {
      const DictionaryLink* found = other.Lookup(it->hash);
      if (found == other.table || !(static_cast<const Node*>(found)->value == it.Value()))
        return false;
    }
    return true;
  }
  bool operator!=(const Dictionary& other) const { return !(*this == other); }

  /// Bucket count from the fixed size list for `capacity` entries, then Rehash.
  void Reserve(int capacity)
  {
    this->Detach();
    this->Rehash(DictionaryBucketCount(capacity));
  }

  /// Relinks every node into a new array of n buckets; nodes do not move in memory.
  void Rehash(int n);

  /// Writable iteration detaches first; iterate a const dictionary to keep the table shared.
  Iterator begin()
  {
    this->Detach();
    return Iterator(First(this->table));
  }
  Iterator end()
  {
    this->Detach();
    return Iterator(this->table);
  }
  ConstIterator begin() const { return ConstIterator(First(this->table)); }
  ConstIterator end() const { return ConstIterator(this->table); }

private:
  static DictionaryTable* TakeEmpty()
  {
    EmptyDictionaryTable.refCount.fetch_add(1, std::memory_order_relaxed);
    return &EmptyDictionaryTable;
  }

  static DictionaryTable* AllocTable()
  {
    void* memory = Memory::Alloc(Memory::DefaultHeap, sizeof(DictionaryTable));
    return new (memory) DictionaryTable{{nullptr}, nullptr, 0, 0, {1}};
  }

  static void FreeNode(Node* node)
  {
    F_ASSERT(node != nullptr);
    node->~Node();
    Memory::Free(Memory::ObjectHeap, node);
  }

  static void FreeTable(DictionaryTable* table)
  {
    for (int i = 0; i < table->bucketCount; ++i)
    {
      DictionaryLink* link = table->buckets[i];
      while (link != table)
      {
        DictionaryLink* following = link->next;
        FreeNode(static_cast<Node*>(link));
        link = following;
      }
    }
    if (table->buckets != nullptr)
      Memory::Free(Memory::ObjectHeap, table->buckets);
    Memory::Free(Memory::DefaultHeap, table);
  }

  static void Release(DictionaryTable* table)
  {
    if (table->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
      FreeTable(table);
  }

  bool IsShared() const { return this->table->refCount.load(std::memory_order_acquire) != 1; }

  /// Copy on write: a private table with the same bucket count and copies of every entry,
  /// added in iteration order (so every chain of the copy runs in reverse).
  void Detach()
  {
    if (!this->IsShared())
      return;
    DictionaryTable* old = this->table;
    this->table = AllocTable();
    this->Rehash(old->bucketCount);
    for (const DictionaryLink* link = First(old); link != old; link = IteratorNext(link))
    {
      const Node* node = static_cast<const Node*>(link);
      this->AddNode(node->hash, node->key, node->value);
    }
    Release(old);
  }

  const DictionaryLink* Lookup(uint32_t hash) const
  {
    const DictionaryTable* table = this->table;
    if (table->count == 0)
      return table;
    const DictionaryLink* link = table->buckets[hash % static_cast<uint32_t>(table->bucketCount)];
    while (link != table && static_cast<const Node*>(link)->hash != hash)
      link = link->next;
    return link;
  }

  DictionaryLink* Lookup(uint32_t hash)
  {
    return const_cast<DictionaryLink*>(static_cast<const Dictionary*>(this)->Lookup(hash));
  }

  static DictionaryLink* FirstFrom(const DictionaryTable* table, int bucket)
  {
    for (int i = bucket; i < table->bucketCount; ++i)
    {
      if (table->buckets[i] != table)
        return table->buckets[i];
    }
    return const_cast<DictionaryTable*>(table);
  }

  static DictionaryLink* First(const DictionaryTable* table) { return FirstFrom(table, 0); }

  static DictionaryLink* IteratorNext(const DictionaryLink* link)
  {
    F_ASSERT(link != nullptr);
    if (link->next == nullptr)
    {
      Error("iterating beyond end");
      return const_cast<DictionaryLink*>(link);
    }
    if (link->next->next != nullptr)
      return link->next;
    // The chain ended at the table: go on with the next non-empty bucket.
    const DictionaryTable* table = static_cast<const DictionaryTable*>(link->next);
    const uint32_t bucket = static_cast<const Node*>(link)->hash % static_cast<uint32_t>(table->bucketCount);
    return FirstFrom(table, static_cast<int>(bucket) + 1);
  }

  DictionaryTable* table;
};

template<class K, class V>
typename Dictionary<K, V>::Node* Dictionary<K, V>::AddNode(uint32_t hash, const K& key, const V& value)
{
  this->Detach();
  if (this->table->count == this->table->bucketCount)
    this->Reserve(this->table->count + 1);
  DictionaryLink*& head = this->table->buckets[hash % static_cast<uint32_t>(this->table->bucketCount)];
  Node* node = new (Memory::Alloc(Memory::ObjectHeap, sizeof(Node))) Node{{head}, hash, key, value};
  head = node;
  ++this->table->count;
  return node;
}

template<class K, class V>
typename Dictionary<K, V>::Iterator Dictionary<K, V>::Erase(ConstIterator it)
{
  DictionaryLink* link = it.link;
  if (link->next == nullptr)
  {
    // The end of whichever table the iterator was taken from.
    this->Detach();
    return Iterator(this->table);
  }
  if (this->IsShared())
  {
    // The iterator points into the shared table: find the same key in the private copy.
    const uint32_t hash = static_cast<Node*>(link)->hash;
    this->Detach();
    link = this->Lookup(hash);
  }
  DictionaryLink* following = IteratorNext(link);
  Node* node = static_cast<Node*>(link);
  DictionaryLink** previous = &this->table->buckets[node->hash % static_cast<uint32_t>(this->table->bucketCount)];
  while (*previous != node)
    previous = &(*previous)->next;
  *previous = node->next;
  FreeNode(node);
  --this->table->count;
  return Iterator(following);
}

template<class K, class V>
void Dictionary<K, V>::Rehash(int n)
{
  DictionaryTable* table = this->table;
  if (n == table->bucketCount)
    return;
  DictionaryLink** buckets = static_cast<DictionaryLink**>(Memory::Alloc(Memory::ObjectHeap, sizeof(DictionaryLink*) * static_cast<size_t>(n)));
  if (buckets == nullptr)
    AssertionFailed("this->buckets != nullptr", __FILE__, __LINE__);
  for (int i = 0; i < n; ++i)
    buckets[i] = table;
  for (int i = 0; i < table->bucketCount; ++i)
  {
    DictionaryLink* link = table->buckets[i];
    while (link != table)
    {
      DictionaryLink* following = link->next;
      Node* node = static_cast<Node*>(link);
      DictionaryLink*& head = buckets[node->hash % static_cast<uint32_t>(n)];
      node->next = head;
      head = node;
      link = following;
    }
  }
  if (table->buckets != nullptr)
    Memory::Free(Memory::ObjectHeap, table->buckets);
  table->buckets = buckets;
  table->bucketCount = n;
}

template<class K, class V>
struct IsBitwiseRelocatable<Dictionary<K, V>> : std::true_type
{
};
} // namespace F
