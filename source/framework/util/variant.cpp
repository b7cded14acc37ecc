// Construction, copying, clearing and comparison of variants by their kind.
#include "framework/util/variant.h"

#include "framework/core/debug.h"

#include <cstring>

namespace F
{
Variant::Variant(int value) : type(IntT), i(value) {}
// Each constructor sets the kind together with the member that holds its value.
Variant::Variant(bool value) : type(BoolT), b(value) {}
Variant::Variant(float value) : type(FloatT), f(value) {}
Variant::Variant(DateTime value) : type(DateTimeT), ticks(value.Ticks()) {}

// Stored in the four-float array `v` with the fourth float set to 0. Copy then copies a defined
// value for every element.
Variant::Variant(const Math::Vector3& value) : type(Vector3T), v{value.x, value.y, value.z, 0.0f} {}

Variant::Variant(const Math::Vector4& value) : type(Vector4T), v{value.x, value.y, value.z, value.w} {}

// Matrices, strings and blobs live on the heap and belong to the variant; Clear deletes them.
Variant::Variant(const Math::Matrix44& value) : type(Matrix44T), m(new Math::Matrix44(value)) {}

Variant::Variant(const String& value) : type(StringT), string(new String(value)) {}

Variant::Variant(const char* value) : type(StringT), string(new String(value)) {}

// The variant holds one reference to a non-null object, and Clear gives it back.
Variant::Variant(RefCounted* object) : type(ObjectT), object(object)
{
  if (object != nullptr)
    object->AddRef();
}

Variant::Variant(const Variant& other)
{
  // Copy asserts that this variant's kind is VoidT before it copies anything.
  this->Copy(other);
}

Variant& Variant::operator=(const Variant& other)
{
  // Without the self check, Clear would delete the heap value that Copy then reads.
  if (this != &other)
  {
    this->Clear();
    this->Copy(other);
  }
  return *this;
}

Variant Variant::FromBlob(const Blob& blob)
{
  Variant variant;
  variant.blob = new Blob(blob);
  variant.type = BlobT;
  return variant;
}

int Variant::GetInt() const
{
  // Getters assert the kind and never convert between kinds.
  F_ASSERT(IntT == this->type);
  return this->i;
}

bool Variant::GetBool() const
{
  F_ASSERT(BoolT == this->type);
  return this->b;
}

float Variant::GetFloat() const
{
  F_ASSERT(FloatT == this->type);
  return this->f;
}

DateTime Variant::GetDateTime() const
{
  F_ASSERT(DateTimeT == this->type);
  return DateTime(this->ticks);
}

Math::Vector3 Variant::GetVector3() const
{
  F_ASSERT(Vector3T == this->type);
  return Math::Vector3{this->v[0], this->v[1], this->v[2]};
}

Math::Vector4 Variant::GetVector4() const
{
  F_ASSERT(Vector4T == this->type);
  return Math::Vector4{this->v[0], this->v[1], this->v[2], this->v[3]};
}

const Math::Matrix44& Variant::GetMatrix44() const
{
  F_ASSERT(Matrix44T == this->type);
  return *this->m;
}

const String& Variant::GetString() const
{
  F_ASSERT(StringT == this->type);
  return *this->string;
}

const Blob& Variant::GetBlob() const
{
  F_ASSERT(BlobT == this->type);
  return *this->blob;
}

RefCounted* Variant::GetObject() const
{
  F_ASSERT(ObjectT == this->type);
  return this->object;
}

void Variant::Copy(const Variant& source)
{
  F_ASSERT(VoidT == this->type);
  switch (source.type)
  {
  case IntT:
  case BoolT:
  case FloatT:
  case DateTimeT:
  case Vector3T:
  case Vector4T:
    // The small kinds are copied by copying the whole `v` array, whichever member holds the value.
    std::memcpy(this->v, source.v, sizeof this->v);
    break;
  case Matrix44T:
    this->m = new Math::Matrix44(*source.m);
    break;
  case StringT:
    this->string = new String(*source.string);
    break;
  case BlobT:
    this->blob = new Blob(*source.blob);
    break;
  case ObjectT:
    this->object = source.object;
    if (this->object != nullptr)
      this->object->AddRef();
    break;
  case VoidT:
    break;
  default:
    // Returns before `type` is set, so this variant stays VoidT.
    Error("Variant::Copy(): invalid type!");
    return;
  }
  // The kind is set last, so it names a value that has been fully copied.
  this->type = source.type;
}

void Variant::Clear()
{
  switch (this->type)
  {
  case StringT:
    F_ASSERT(this->string);
    delete this->string;
    break;
  case Matrix44T:
    F_ASSERT(this->m);
    delete this->m;
    break;
  case BlobT:
    F_ASSERT(this->blob);
    delete this->blob;
    break;
  case ObjectT:
    if (this->object != nullptr)
      this->object->Release();
    break;
  default:
    break;
  }
  // Clear leaves VoidT and a null pointer behind, which is the state Copy requires.
  this->type = VoidT;
  this->object = nullptr;
}

bool Variant::operator==(const Variant& other) const
{
  if (this->type != other.type)
    return false;
  switch (this->type)
  {
  case VoidT:
    return true;
  case IntT:
    return this->i == other.i;
  case BoolT:
    return this->b == other.b;
  case FloatT:
    // Plain float comparison, so a NaN value never equals another NaN, and 0.0 equals -0.0.
    return this->f == other.f;
  case DateTimeT:
    return this->ticks == other.ticks;
  case Vector3T:
    // Vectors are compared through GetVector3, which leaves the fourth stored float out.
    return this->GetVector3() == other.GetVector3();
  case Vector4T:
    return this->GetVector4() == other.GetVector4();
  case StringT:
    return *this->string == *other.string;
  case BlobT:
    return this->blob->Compare(*other.blob) == 0;
  case ObjectT:
    // Objects are equal only when they are the same object.
    return this->object == other.object;
  default:
    Error("Variant::operator==(): invalid variant type!");
    return false;
  }
}
} // namespace F
