#pragma once
// F::UniqString: an interned string, a small handle to the one shared copy of a text in the
// process-wide reference table.
//
// The table is one dictionary from each text to the number of handles that refer to it,
// guarded by one global lock. A handle points at its entry's key (the interned text) and
// count; the entry never moves while it exists (a rehash relinks nodes in place, and the table
// is never shared, so it is never copied). Entries whose count falls to 0 stay until
// PurgeUnreferenced, which the application calls when it closes.
#include "framework/util/hashcode.h"
#include "framework/util/relocatable.h"
#include "framework/util/string.h"

#include <cstdint>

namespace F
{
template<class T>
class Uniq
{
public:
  Uniq() = default;
  /// Shares the other handle's entry (count + 1).
  Uniq(const Uniq& other);
  Uniq& operator=(const Uniq& other);
  /// Gives the handle's count back; the entry stays in the table.
  virtual ~Uniq();

  /// Interns `text` and points the handle at its entry.
  void Assign(const T& text);

  /// The interned text (the empty text for an unset handle); every handle of equal text sees
  /// the same object.
  const T& Get() const;
  bool IsValid() const { return this->text != nullptr; }

  /// Handles are equal when they refer to the same entry.
  bool operator==(const Uniq& other) const { return this->text == other.text; }
  bool operator!=(const Uniq& other) const { return this->text != other.text; }

  /// Removes every entry that no handle refers to.
  static void PurgeUnreferenced();
  /// The number of entries in the table, with or without handles.
  static int ReferenceTableSize();

protected:
  /// The entry's identity, which dictionaries keyed by handles hash.
  const T* Entry() const { return this->text; }

private:
  const T* text = nullptr;
  int32_t* count = nullptr;
};

class UniqString : public Uniq<String>
{
public:
  UniqString() = default;
  /// Interns the ISO 8859-1 text; null interns the empty text.
  UniqString(const char* text);
  UniqString& operator=(const char* text);

  friend uint32_t HashKey(const UniqString& key);
};

/// Hashes the handle's entry, never the characters.
inline uint32_t HashKey(const UniqString& key)
{
  const String* entry = key.Entry();
  return HashCode::Compute(&entry, sizeof entry);
}

template<>
struct IsBitwiseRelocatable<UniqString> : std::true_type
{
};

extern template class Uniq<String>;
} // namespace F
