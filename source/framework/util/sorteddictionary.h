#pragma once
// F::SortedDictionary: an ordered map kept as a skip list, a value type with copy-on-write
// storage.
//
// The dictionary holds one pointer to a header, which is also the sentinel of the list: level
// 0 links every node in ascending key order and closes the circle through the header; levels
// 1 to 7 link ever fewer nodes and end in null. Node levels are drawn from the shared random
// generator, so that generator's sequence decides the shape, never the order. That generator
// has no lock: sorted dictionaries are changed on one thread (the main thread) only. All empty
// sorted dictionaries share one static header.
#include "framework/core/debug.h"
#include "framework/math/random.h"
#include "framework/memory/memory.h"
#include "framework/util/relocatable.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace F
{
struct SkipListLinks
{
  /// The previous node at level 0 (for the header: the last node).
  SkipListLinks* back;
  /// Forward links for levels 0 to the node's level.
  SkipListLinks** forward;
};

struct SkipListHeader : SkipListLinks
{
  static const int MaxLevel = 7;
  SkipListLinks* links[MaxLevel + 1];
  int32_t level;
  int32_t count;
  std::atomic<int32_t> refCount;
};

/// The header of every empty sorted dictionary; never changed.
extern SkipListHeader EmptySkipListHeader;

/// The level of a new node: each further level with probability 1/2, at most 7.
int SkipListRandomLevel(Math::Random& random);

template<class K, class V>
class SortedDictionary
{
  struct Node : SkipListLinks
  {
    K key;
    V value;
  };

public:
  class ConstIterator
  {
  public:
    ConstIterator() = default;
    const K& Key() const { return static_cast<const Node*>(this->links)->key; }
    const V& Value() const { return static_cast<const Node*>(this->links)->value; }
    ConstIterator& operator++()
    {
      this->links = this->links->forward[0];
      return *this;
    }
    bool operator==(const ConstIterator& other) const { return this->links == other.links; }
    bool operator!=(const ConstIterator& other) const { return this->links != other.links; }

  private:
    friend class SortedDictionary;
    explicit ConstIterator(const SkipListLinks* links) : links(links) {}
    const SkipListLinks* links = nullptr;
  };

  SortedDictionary() : header(TakeEmpty()) {}

  SortedDictionary(const SortedDictionary& other) : header(other.header)
  {
    this->header->refCount.fetch_add(1, std::memory_order_relaxed);
  }

  ~SortedDictionary() { ReleaseData(this->header); }

  SortedDictionary& operator=(const SortedDictionary& other)
  {
    if (this->header != other.header)
    {
      other.header->refCount.fetch_add(1, std::memory_order_relaxed);
      ReleaseData(this->header);
      this->header = other.header;
    }
    return *this;
  }

  int Size() const { return this->header->count; }
  bool IsEmpty() const { return this->header->count == 0; }

  /// Inserts key with value, or replaces the value of an existing key.
  void Set(const K& key, const V& value)
  {
    this->Detach();
    SkipListLinks* update[SkipListHeader::MaxLevel + 1];
    SkipListLinks* found = FindPath(this->header, key, update);
    if (found != this->header)
      static_cast<Node*>(found)->value = value;
    else
      InsertNode(this->header, update, key, value);
  }

  /// The node of key, or the end.
  ConstIterator Find(const K& key) const
  {
    SkipListLinks* update[SkipListHeader::MaxLevel + 1];
    return ConstIterator(FindPath(this->header, key, update));
  }

  bool Contains(const K& key) const { return this->Find(key) != this->end(); }

  /// Iteration in ascending key order.
  ConstIterator begin() const { return ConstIterator(this->header->forward[0]); }
  ConstIterator end() const { return ConstIterator(this->header); }

private:
  static SkipListHeader* TakeEmpty()
  {
    EmptySkipListHeader.refCount.fetch_add(1, std::memory_order_relaxed);
    return &EmptySkipListHeader;
  }

  static SkipListHeader* AllocData()
  {
    void* memory = Memory::Alloc(Memory::DefaultHeap, sizeof(SkipListHeader));
    SkipListHeader* header = new (memory) SkipListHeader{{nullptr, nullptr}, {}, 0, 0, {1}};
    header->back = header;
    header->forward = header->links;
    header->links[0] = header;
    return header;
  }

  static void ReleaseData(SkipListHeader* header)
  {
    if (header->refCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
      return;
    SkipListLinks* links = header->forward[0];
    while (links != header)
    {
      SkipListLinks* following = links->forward[0];
      Node* node = static_cast<Node*>(links);
      node->~Node();
      Memory::Free(Memory::DefaultHeap, node);
      links = following;
    }
    Memory::Free(Memory::DefaultHeap, header);
  }

  /// Per level from the highest down, stores the last node whose key is below key; returns
  /// the node holding key, or the header.
  static SkipListLinks* FindPath(SkipListHeader* header, const K& key, SkipListLinks** update)
  {
    SkipListLinks* x = header;
    for (int i = header->level; i >= 0; --i)
    {
      for (;;)
      {
        SkipListLinks* next = x->forward[i];
        if (next == nullptr || next == header || !(static_cast<Node*>(next)->key < key))
          break;
        x = next;
      }
      update[i] = x;
    }
    SkipListLinks* candidate = x->forward[0];
    if (candidate != header && !(key < static_cast<Node*>(candidate)->key))
      return candidate;
    return header;
  }

  /// Links a new node with a random level after the update vector's nodes.
  static Node* InsertNode(SkipListHeader* header, SkipListLinks** update, const K& key, const V& value)
  {
    int level = SkipListRandomLevel(Math::Random::Shared());
    if (level > header->level)
    {
      // The list grows by at most one level per insertion.
      level = header->level + 1;
      header->level = level;
      update[level] = header;
    }
    void* memory = Memory::Alloc(Memory::DefaultHeap, sizeof(Node) + sizeof(SkipListLinks*) * (level + 1));
    Node* node = new (memory) Node{{nullptr, nullptr}, key, value};
    // The forward links follow the node in the same allocation.
    node->forward = reinterpret_cast<SkipListLinks**>(static_cast<char*>(memory) + sizeof(Node));
    for (int j = 0; j <= level; ++j)
    {
      node->forward[j] = update[j]->forward[j];
      update[j]->forward[j] = node;
    }
    node->back = update[0];
    node->forward[0]->back = node;
    ++header->count;
    return node;
  }

  /// Copy on write: every entry re-inserted in ascending order at the end of a new list.
  void Detach()
  {
    if (this->header->refCount.load(std::memory_order_acquire) == 1)
      return;
    SkipListHeader* old = this->header;
    SkipListHeader* copy = AllocData();
    SkipListLinks* tail[SkipListHeader::MaxLevel + 1];
    for (SkipListLinks*& t : tail)
      t = copy;
    for (SkipListLinks* links = old->forward[0]; links != old; links = links->forward[0])
    {
      const Node* source = static_cast<const Node*>(links);
      SkipListLinks* update[SkipListHeader::MaxLevel + 1];
      for (int j = 0; j <= SkipListHeader::MaxLevel; ++j)
        update[j] = tail[j];
      Node* node = InsertNode(copy, update, source->key, source->value);
      for (int j = 0; j <= copy->level; ++j)
      {
        if (update[j]->forward[j] == node)
          tail[j] = node;
      }
    }
    this->header = copy;
    ReleaseData(old);
  }

  SkipListHeader* header;
};

template<class K, class V>
struct IsBitwiseRelocatable<SortedDictionary<K, V>> : std::true_type
{
};
} // namespace F
