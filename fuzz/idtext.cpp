// Fuzz target of the id text and parameter text parsers: any text read as an id list, as timed
// id lists of one and two ids, as a standalone binding and as a parameter text; whatever they
// read must be written again without a fault and read back to the same values.
#include "fuzzconsole.h"
#include "game/db/idtext.h"
#include "game/db/paramtext.h"
#include "game/db/timedidlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
/// Longer texts than this are cut by the decoders' 128-number limit, so they do not read back whole.
constexpr int MaxRoundTripNumbers = 128;

void Check(bool condition)
{
  if (!condition)
    std::abort();
}

template<class List>
void CheckTimedList(const F::String& text)
{
  const List list = List::Decode(text);
  for (int i = 1; i < list.Size(); ++i)
    Check(list[i - 1].Until() <= list[i].Since());
  const F::String written = list.Encode();
  if (NumEncodedIds(written) > MaxRoundTripNumbers)
    return;
  const List again = List::Decode(written);
  Check(again.Size() == list.Size());
  for (int i = 0; i < list.Size(); ++i)
    Check(again[i] == list[i]);
}

void CheckParams(const F::String& text)
{
  const DataUtil::Params params = DataUtil::DecodeParams(text);
  const DataUtil::Params again = DataUtil::DecodeParams(DataUtil::EncodeParams(params));
  Check(again.Size() == params.Size());
  for (auto it = params.begin(); it != params.end(); ++it)
    Check(again.Contains(it.Key()) && again.ValueOf(it.Key()) == it.Value());
  DataUtil::ExpandParams(text, params);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  const F::String text = F::String::FromUtf8Chars(reinterpret_cast<const char*>(data), static_cast<int>(size));

  NumEncodedIds(text);
  const F::Array<int> ids = DataUtil::DecodeIdArray(text);
  const F::Array<int> idsAgain = DataUtil::DecodeIdArray(DataUtil::EncodeIdArray(ids));
  Check(idsAgain.Size() == ids.Size());
  for (int i = 0; i < ids.Size(); ++i)
    Check(idsAgain[i] == ids[i]);

  CheckTimedList<TimedIdList<Id1>>(text);
  CheckTimedList<TimedIdList<Id2>>(text);
  const TimedIdList<Id2>::Binding binding = TimedIdList<Id2>::Binding::Decode(text);
  Check(TimedIdList<Id2>::Binding::Decode(binding.Encode()) == binding);

  CheckParams(text);
  return 0;
}
