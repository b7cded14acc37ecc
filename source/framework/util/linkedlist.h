#pragma once
// F::LinkedList: a circular doubly linked list with copy-on-write storage.
//
// The list holds one pointer to a header that is both the shared block (size, reference count)
// and the sentinel node of the circle; an iterator is a node pointer and the header is the
// end. Copies share the header; a change through a shared list first copies every node.
#include "framework/core/debug.h"
#include "framework/memory/memory.h"
#include "framework/util/elements.h"
#include "framework/util/relocatable.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

namespace F
{
template<class T>
class LinkedList
{
  struct Link
  {
    Link* next;
    Link* prev;
  };

  struct Header : Link
  {
    int32_t size;
    std::atomic<int32_t> refCount;
  };

  struct Node : Link
  {
    T value;
  };

public:
  class Iterator
  {
  public:
    Iterator() = default;
    T& operator*() const { return static_cast<Node*>(this->link)->value; }
    T* operator->() const { return &static_cast<Node*>(this->link)->value; }
    Iterator& operator++()
    {
      this->link = this->link->next;
      return *this;
    }
    Iterator& operator--()
    {
      this->link = this->link->prev;
      return *this;
    }
    bool operator==(const Iterator& other) const { return this->link == other.link; }
    bool operator!=(const Iterator& other) const { return this->link != other.link; }

  private:
    friend class LinkedList;
    explicit Iterator(Link* link) : link(link) {}
    Link* link = nullptr;
  };

  class ConstIterator
  {
  public:
    ConstIterator() = default;
    const T& operator*() const { return static_cast<const Node*>(this->link)->value; }
    const T* operator->() const { return &static_cast<const Node*>(this->link)->value; }
    ConstIterator& operator++()
    {
      this->link = this->link->next;
      return *this;
    }
    bool operator==(const ConstIterator& other) const { return this->link == other.link; }
    bool operator!=(const ConstIterator& other) const { return this->link != other.link; }

  private:
    friend class LinkedList;
    explicit ConstIterator(const Link* link) : link(link) {}
    const Link* link = nullptr;
  };

  LinkedList() : header(AllocHeader()) {}

  LinkedList(const LinkedList& other) : header(other.header)
  {
    this->header->refCount.fetch_add(1, std::memory_order_relaxed);
  }

  ~LinkedList() { Release(this->header); }

  LinkedList& operator=(const LinkedList& other)
  {
    if (this->header != other.header)
    {
      other.header->refCount.fetch_add(1, std::memory_order_relaxed);
      Release(this->header);
      this->header = other.header;
    }
    return *this;
  }

  int Size() const { return this->header->size; }
  bool IsEmpty() const { return this->header->size == 0; }

  /// Writable iterators are taken from a private list (the list detaches first).
  Iterator begin()
  {
    this->Detach();
    return Iterator(this->header->next);
  }
  Iterator end()
  {
    this->Detach();
    return Iterator(this->header);
  }
  ConstIterator begin() const { return ConstIterator(this->header->next); }
  ConstIterator end() const { return ConstIterator(this->header); }

  /// Links a new node holding value before `it` (before the end: at the back); returns it.
  Iterator Insert(Iterator it, const T& value)
  {
    Link* before = this->DetachKeeping(it.link);
    Node* node = new (Memory::Alloc(Memory::ObjectHeap, sizeof(Node))) Node{{before, before->prev}, value};
    before->prev->next = node;
    before->prev = node;
    ++this->header->size;
    return Iterator(node);
  }

  /// Unlinks and frees the node at `it`; returns the following node. The end stays the end.
  Iterator Erase(Iterator it)
  {
    Link* link = this->DetachKeeping(it.link);
    if (link == this->header)
      return Iterator(link);
    Link* following = link->next;
    link->prev->next = following;
    following->prev = link->prev;
    FreeNode(static_cast<Node*>(link));
    --this->header->size;
    return Iterator(following);
  }

  T& Front()
  {
    F_ASSERT(!this->IsEmpty());
    if (this->IsEmpty())
      Elements::IndexOutOfBounds();
    this->Detach();
    return static_cast<Node*>(this->header->next)->value;
  }

  const T& Front() const
  {
    F_ASSERT(!this->IsEmpty());
    if (this->IsEmpty())
      Elements::IndexOutOfBounds();
    return static_cast<const Node*>(this->header->next)->value;
  }

  T PopFront()
  {
    F_ASSERT(!this->IsEmpty());
    if (this->IsEmpty())
      Elements::IndexOutOfBounds();
    T front(static_cast<Node*>(this->header->next)->value);
    this->Erase(this->begin());
    return front;
  }

private:
  static Header* AllocHeader()
  {
    Header* header = new (Memory::Alloc(Memory::DefaultHeap, sizeof(Header))) Header{{nullptr, nullptr}, 0, {1}};
    header->next = header;
    header->prev = header;
    return header;
  }

  static void FreeNode(Node* node)
  {
    node->~Node();
    Memory::Free(Memory::ObjectHeap, node);
  }

  static void Release(Header* header)
  {
    if (header->refCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
      return;
    Link* link = header->next;
    while (link != header)
    {
      Link* following = link->next;
      FreeNode(static_cast<Node*>(link));
      link = following;
    }
    Memory::Free(Memory::DefaultHeap, header);
  }

  bool IsShared() const { return this->header->refCount.load(std::memory_order_acquire) != 1; }

  /// Copy on write: a new header and a new node for each node, in order.
  void Detach()
  {
    if (!this->IsShared())
      return;
    Header* old = this->header;
    Header* copy = AllocHeader();
    for (const Link* link = old->next; link != old; link = link->next)
    {
      const T& value = static_cast<const Node*>(link)->value;
      Node* node = new (Memory::Alloc(Memory::ObjectHeap, sizeof(Node))) Node{{copy, copy->prev}, value};
      copy->prev->next = node;
      copy->prev = node;
    }
    copy->size = old->size;
    this->header = copy;
    Release(old);
  }

  /// Detaches and returns the link at the same position as `link`, which may belong to a
  /// copy that this list shared when the iterator was taken.
  Link* DetachKeeping(Link* link)
  {
    if (!this->IsShared())
      return link;
    int position = 0;
    const Link* walk = this->header->next;
    while (walk != link && walk != this->header)
    {
      walk = walk->next;
      ++position;
    }
    F_ASSERT(walk == link);
    this->Detach();
    Link* found = this->header->next;
    for (int i = 0; i < position; ++i)
      found = found->next;
    return found;
  }

  Header* header;
};

template<class T>
struct IsBitwiseRelocatable<LinkedList<T>> : std::true_type
{
};
} // namespace F
