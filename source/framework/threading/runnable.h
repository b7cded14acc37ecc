#pragma once
// The job interface of the thread pool: a reference-counted object with one Run operation.
#include "framework/core/refcounted.h"

namespace F::Threading
{
class Runnable : public RefCounted
{
  F_DECLARE_CLASS(Runnable);

public:
  /// Does the job; called once, on a pool worker, without any pool lock held.
  virtual void Run() = 0;
};
} // namespace F::Threading
