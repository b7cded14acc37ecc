// The open flag and URI of the abstract archive.
#include "framework/io/arch/archive.h"

#include "framework/core/debug.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Io::Archive, "Io::Archive", "ARCH", F::RefCounted);

namespace F::Io
{
bool Archive::Open()
{
  F_ASSERT(!this->IsOpen());
  this->isOpen = true;
  return true;
}

void Archive::Close()
{
  F_ASSERT(this->IsOpen());
  this->isOpen = false;
}

void Archive::SetUri(const URI& value)
{
  F_ASSERT(!this->IsOpen());
  this->uri = value;
}
} // namespace F::Io
