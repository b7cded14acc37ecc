#pragma once
// F::Io::Archive: the abstract archive, mounted by the URI of its file and read with its password.
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/io/uri.h"
#include "framework/util/string.h"

namespace F::Io
{
class Archive : public RefCounted
{
  F_DECLARE_CLASS(Archive);

public:
  virtual bool Open();
  virtual void Close();
  bool IsOpen() const { return this->isOpen; }

  /// Only while closed.
  void SetUri(const URI& value);
  const URI& Uri() const { return this->uri; }
  /// Empty means none; every "zip" URI made for a file of the archive carries it.
  void SetPassword(const String& value) { this->password = value; }
  const String& Password() const { return this->password; }

protected:
  Archive() = default;
  ~Archive() override = default;

  URI uri;
  String password;
  bool isOpen = false;
};
} // namespace F::Io
