#pragma once
// F::Singleton: "exactly one instance" of a class, shared by the framework's and the game's
// singletons.
//
// A class T derives from Singleton<T>; its constructor calls Register(this) and its destructor
// Unregister() where the instance stops being reachable, which is not always the destructor's
// end (the console lets go of itself under its lock, before its handlers are freed).
#include "framework/core/debug.h"

namespace F
{
template <class T>
class Singleton
{
public:
  /// The one instance; asserts "singleton != nullptr".
  static T* Instance()
  {
    F_ASSERT(singleton != nullptr);
    return singleton;
  }
  static bool HasInstance() { return singleton != nullptr; }

protected:
  Singleton() = default;
  ~Singleton() = default;

  /// Makes the object the instance; asserts "singleton == nullptr".
  static void Register(T* instance)
  {
    F_ASSERT(singleton == nullptr);
    singleton = instance;
  }
  /// Asserts "singleton != nullptr".
  static void Unregister()
  {
    F_ASSERT(singleton != nullptr);
    singleton = nullptr;
  }

private:
  static inline T* singleton = nullptr;
};
} // namespace F
