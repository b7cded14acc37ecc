#pragma once
// The id text codec: lists of non-negative ids stored in one text column as '12;7;30;'.
#include "framework/util/array.h"
#include "framework/util/string.h"

/// Receives each number that DecodeIds reads, with the caller's context.
using IdSink = void (*)(int id, void* context);

/// Appends each id in decimal followed by ";" to text. At the first negative id it warns
/// "EncodeIds: negative id encountered" and returns false, leaving what it appended so far.
bool EncodeIds(F::String& text, const int* ids, int count);
/// Reads up to count numbers (128 when count < 0) and hands each to the sink. Entries end with
/// ";" or the end of the text; empty entries are skipped. Returns the number delivered, or -1
/// after the warning "DecodeIds: buffer overflow" (a number of more than 11 digits) or
/// "DecodeIds: Invalid codepoint" (anything but digits and ";"); numbers delivered before the
/// fault stay delivered. Numbers above the int range read as 2147483647.
int DecodeIds(const F::String& text, void* context, int count, IdSink sink);
/// The number of entries, or -1 after the warning "NumEncodedIds: Invalid codepoint".
int NumEncodedIds(const F::String& text);

namespace DataUtil
{
/// The id text of the array; the empty text when an id is negative.
F::String EncodeIdArray(const F::Array<int>& ids);
/// The id text of the leading ints up to the first negative one.
F::String EncodeIdTuple(int a, int b, int c, int d);
/// At most 128 numbers of an id text; the empty array when the text is malformed.
F::Array<int> DecodeIdArray(const F::String& text);
} // namespace DataUtil
