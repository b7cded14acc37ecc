#pragma once
// F::Rtti: the static class record of every class that can be named at run time, and the
// macros that declare and define a class's record.
//
// In the class body (derived from F::RefCounted, directly or not):
//
//   class Console : public F::RefCounted
//   {
//     F_DECLARE_CLASS(Console);
//   public:
//     ...
//   };
//
// In the class's source file, at namespace scope, one of:
//
//   F_IMPLEMENT_CLASS(F::Io::Console, "Io::Console", "CONS", F::RefCounted);
//   F_IMPLEMENT_ABSTRACT_CLASS(F::Io::Stream, "Io::Stream", "STRM", F::RefCounted);
//
// The record is registered with the factory while static initialisers run; a creatable class
// needs a default constructor, and the factory makes its instances with operator new. The
// modules are static libraries: a class that nothing but the factory names must still be
// linked in (its object file referenced, or the library linked whole), or it never registers.
#include "framework/util/fourcc.h"
#include "framework/util/string.h"

namespace F
{
class RefCounted;

class Rtti
{
public:
  /// Makes a new instance with reference count 0.
  using Creator = RefCounted* (*)();

  /// Stores the record and registers it with the factory unless a class of that name is
  /// registered already (the second record then stays unregistered, without a report).
  /// @param parentClass the parent's record; null only for RefCounted
  /// @param className the registered name, namespace-qualified below F (not null)
  /// @param fourCC the class code, not 0
  /// @param creator null for an abstract class
  /// @param instanceSize sizeof the class
  Rtti(const Rtti* parentClass, const char* className, FourCC fourCC, Creator creator, int instanceSize);
  Rtti(const Rtti&) = delete;
  Rtti& operator=(const Rtti&) = delete;

  const String& GetName() const { return this->className; }
  FourCC GetFourCC() const { return this->fourCC; }
  const Rtti* GetParent() const { return this->parentClass; }
  Creator GetCreator() const { return this->creator; }
  int GetInstanceSize() const { return this->instanceSize; }
  /// True if `other` is this record or one of its ancestors.
  bool IsDerivedFrom(const Rtti& other) const;

  bool operator==(const Rtti& other) const { return this == &other; }
  bool operator!=(const Rtti& other) const { return this != &other; }

private:
  String className;
  const Rtti* parentClass;
  FourCC fourCC;
  Creator creator;
  int instanceSize;
};
} // namespace F

/// Declares the class record `RTTI` and the GetRtti override; put it first in the class body.
/// What follows it is private until the next access specifier.
#define F_DECLARE_CLASS(type)                  \
public:                                        \
  static ::F::Rtti RTTI;                       \
  const ::F::Rtti* GetRtti() const override;   \
                                               \
private:                                       \
  static_assert(true, "")

/// Defines the record of a class the factory can create (with `new type`).
#define F_IMPLEMENT_CLASS(type, name, fourcc, parent)                                        \
  ::F::Rtti type::RTTI(&parent::RTTI, name, ::F::FourCC(fourcc),                              \
                       []() -> ::F::RefCounted* { return new type; }, static_cast<int>(sizeof(type))); \
  const ::F::Rtti* type::GetRtti() const { return &type::RTTI; }                              \
  static_assert(true, "")

/// Defines the record of an abstract class, which the factory does not create.
#define F_IMPLEMENT_ABSTRACT_CLASS(type, name, fourcc, parent)                               \
  ::F::Rtti type::RTTI(&parent::RTTI, name, ::F::FourCC(fourcc), nullptr,                     \
                       static_cast<int>(sizeof(type)));                                      \
  const ::F::Rtti* type::GetRtti() const { return &type::RTTI; }                              \
  static_assert(true, "")
