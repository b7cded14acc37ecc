#pragma once
// F::Variant: the framework's tagged value of one of ten kinds, or void. Attribute values,
// database cells and statement parameters travel as variants.
//
// Scalars, date-times and vectors live inside the variant; matrices, strings, blobs and
// objects are heap payloads that the variant owns (a string payload shares its text's block,
// an object payload holds one reference).
#include "framework/core/refcounted.h"
#include "framework/math/matrix44.h"
#include "framework/math/vector3.h"
#include "framework/math/vector4.h"
#include "framework/time/datetime.h"
#include "framework/util/blob.h"
#include "framework/util/relocatable.h"
#include "framework/util/string.h"

#include <cstdint>

namespace F
{
class Variant
{
public:
  enum Type
  {
    VoidT = 0,
    IntT = 1,
    BoolT = 2,
    FloatT = 3,
    DateTimeT = 4,
    Vector3T = 5,
    Vector4T = 6,
    Matrix44T = 7,
    StringT = 8,
    BlobT = 9,
    ObjectT = 10,
  };

  Variant() = default;
  Variant(int value);
  Variant(bool value);
  Variant(float value);
  Variant(DateTime value);
  Variant(const Math::Vector3& value);
  Variant(const Math::Vector4& value);
  Variant(const Math::Matrix44& value);
  /// Shares the text's block.
  Variant(const String& value);
  /// ISO 8859-1 text, as String(const char*); without it a literal would become a bool.
  Variant(const char* value);
  /// An object variant holding one reference (none for null).
  Variant(RefCounted* object);
  Variant(const Variant& other);
  ~Variant() { this->Clear(); }

  /// Replaces the value: Clear, then Copy.
  Variant& operator=(const Variant& other);

  /// A variant holding a copy of the blob's bytes.
  static Variant FromBlob(const Blob& blob);

  Type GetType() const { return this->type; }
  bool IsVoid() const { return this->type == VoidT; }

  int GetInt() const;
  bool GetBool() const;
  float GetFloat() const;
  DateTime GetDateTime() const;
  Math::Vector3 GetVector3() const;
  Math::Vector4 GetVector4() const;
  const Math::Matrix44& GetMatrix44() const;
  const String& GetString() const;
  const Blob& GetBlob() const;
  RefCounted* GetObject() const;

  /// Copies `source` into this void variant (heap payloads copied as described above).
  void Copy(const Variant& source);
  /// Releases the payload; the variant is void afterwards.
  void Clear();

  /// Equal type and value; strings by text, blobs by bytes, objects by identity. Matrices
  /// cannot be compared: that is an error and gives false.
  bool operator==(const Variant& other) const;
  bool operator!=(const Variant& other) const { return !(*this == other); }

private:
  Type type = VoidT;
  union
  {
    int32_t i;
    bool b;
    float f;
    int64_t ticks;
    float v[4];
    Math::Matrix44* m;
    String* string;
    Blob* blob;
    RefCounted* object;
  };
};

template<>
struct IsBitwiseRelocatable<Variant> : std::true_type
{
};
} // namespace F
