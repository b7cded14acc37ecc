#pragma once
// The framework's pseudo-random generator (complementary multiply-with-carry, lag 16) and its
// one shared instance.
#include <cstddef>
#include <cstdint>

namespace F::Math
{
class Random
{
public:
  /// Seeded with the millisecond tick count.
  Random();

  /// The generator that the whole program shares (skip-list levels, the database file
  /// layer's randomness, random table rows), seeded from the tick count on first use.
  /// It has no lock: callers on several threads must guard it themselves.
  static Random& Shared();

  /// Restarts the sequence; equal seeds give equal sequences. The seed must not be 0.
  void SetSeed(int64_t seed);
  /// One generator step; every drawing operation is built on it.
  uint32_t Step();
  /// A value in [0, 1).
  double NextDouble();
  /// A value in [0, max); 0 for max 0.
  int Next(int max);
  /// A value in [min, max); min when both are equal.
  int Next(int min, int max);
  /// Fills the buffer, one step per byte.
  void NextBytes(void* buffer, size_t length);

  /// Fisher-Yates from the end; draws count - 1 values.
  template<class T>
  void Shuffle(T* values, int count)
  {
    for (int n = count; n >= 2; --n)
    {
      int j = this->Next(n);
      T swap = values[n - 1];
      values[n - 1] = values[j];
      values[j] = swap;
    }
  }

private:
  uint32_t words[16];
  uint32_t carry;
  int index;
};
} // namespace F::Math
