#pragma once
// The one-operation callback interface that the barrier runs between its two phases.

namespace F
{
class ICallable
{
public:
  virtual ~ICallable() = default;
  virtual void Call() = 0;
};
} // namespace F
