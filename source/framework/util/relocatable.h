#pragma once
// The trait that tells the framework's containers which element types may be moved as raw bytes.
#include <type_traits>

namespace F
{
/// True for types whose value survives being moved to another address by a raw byte copy,
/// with the old bytes then forgotten (no destructor run). The containers move such elements
/// with memmove and realloc; every other type is moved by its move constructor.
///
/// Trivially copyable types qualify by themselves. A class that holds only pointers to
/// storage outside itself (String, Ptr, Variant, the framework containers) declares it with
/// a specialisation next to its definition. Types that point into themselves (a small-buffer
/// string, an intrusive list node) must never be declared.
template<class T>
struct IsBitwiseRelocatable : std::is_trivially_copyable<T>
{
};
} // namespace F
