#pragma once
// UiEventHandler: the reference-counted base of objects whose member functions are subscribed
// to GUI events, so that they can be held by F::Ptr while GUI slots point at them.
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"

class UiEventHandler : public F::RefCounted
{
  F_DECLARE_CLASS(UiEventHandler);

protected:
  UiEventHandler() = default;
  ~UiEventHandler() override = default;
};
