#pragma once
// Shared check of the locks: many threads increment one plain counter under the lock.
#include <functional>
#include <thread>
#include <vector>

namespace Contention
{
constexpr int Threads = 6;
constexpr int IncrementsEach = 20000;

/// Runs `increment` Threads x IncrementsEach times from Threads threads; returns the count,
/// which is exact only if `increment` excludes the others while it adds one.
inline long Count(const std::function<void(long&)>& increment)
{
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < IncrementsEach; ++i)
        increment(counter);
    });
  for (auto& thread : threads)
    thread.join();
  return counter;
}
} // namespace Contention
