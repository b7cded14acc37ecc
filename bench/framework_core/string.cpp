// Cost of the string operations the game uses most: construction from UTF-8, copies, appends,
// comparisons, printf formatting and the German number format.
#include "framework/util/string.h"

#include <benchmark/benchmark.h>

using F::String;

namespace
{
// Both texts contain non-ASCII letters such as ü and ß, so converting them must decode multi-byte
// UTF-8 sequences. The long text shows how the cost grows with length.
const char* const ShortUtf8 = "Müller Logistik";
const char* const LongUtf8 = "Fahrer Jürgen Weiß übernimmt die Tour von Hamburg über Hannover nach München";
} // namespace

static void BM_StringFromUtf8Short(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FromUtf8(ShortUtf8));
}
BENCHMARK(BM_StringFromUtf8Short);

static void BM_StringFromUtf8Long(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FromUtf8(LongUtf8));
}
BENCHMARK(BM_StringFromUtf8Long);

static void BM_StringFromLatin1(benchmark::State& state)
{
  // Built from a plain char literal with the constructor, not through FromUtf8.
  for (auto _ : state)
    benchmark::DoNotOptimize(String("VehicleType"));
}
BENCHMARK(BM_StringFromLatin1);

static void BM_StringCopy(benchmark::State& state)
{
  const String source = String::FromUtf8(LongUtf8);
  for (auto _ : state)
  {
    // Only the copy is timed here. BM_StringCopyThenChange adds a first change to it.
    String copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_StringCopy);

static void BM_StringCopyThenChange(benchmark::State& state)
{
  const String source = String::FromUtf8(LongUtf8);
  for (auto _ : state)
  {
    String copy(source);
    // The append is the copy's first change, so the difference from BM_StringCopy is what that
    // first change costs.
    copy.AppendChar(u'!');
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_StringCopyThenChange);

static void BM_StringAppendChars(benchmark::State& state)
{
  for (auto _ : state)
  {
    String text;
    // Starts from an empty string each iteration, so buffer growth is included. With Arg(256), 256
    // characters are counted as items per iteration.
    for (int i = 0; i < state.range(0); i++)
      text.AppendChar(u'a');
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringAppendChars)->Arg(16)->Arg(256);

static void BM_StringAppendStrings(benchmark::State& state)
{
  const String part = String::FromUtf8("Köln, ");
  for (auto _ : state)
  {
    String text;
    // Twenty appends of the six-character "Köln, " build a 120-character string.
    for (int i = 0; i < 20; i++)
      text += part;
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_StringAppendStrings);

static void BM_StringCompareEqual(benchmark::State& state)
{
  const String a = String::FromUtf8(LongUtf8);
  // a and b are built separately from the same text, so two distinct strings of equal content are
  // compared.
  const String b = String::FromUtf8(LongUtf8);
  for (auto _ : state)
    benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_StringCompareEqual);

static void BM_StringCompareLatin1(benchmark::State& state)
{
  const String a("Globals");
  // The right-hand side is a char literal, not a String.
  for (auto _ : state)
    benchmark::DoNotOptimize(a == "Globals");
}
BENCHMARK(BM_StringCompareLatin1);

static void BM_StringFormat(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FromFormat("%s(%d): %s", "savegame.cpp", 128, "Company row missing"));
}
BENCHMARK(BM_StringFormat);

static void BM_StringFormatWide(benchmark::State& state)
{
  const String name = String::FromUtf8("Müller");
  // The wide variant takes a 16-bit format literal and the name as a wide-character pointer for
  // %s.
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FromFormatWide(u"%s fährt %d km", name.AsWideCharPtr(), 284));
}
BENCHMARK(BM_StringFormatWide);

static void BM_StringFromInt(benchmark::State& state)
{
  const String format("%d");
  // The format is built once, outside the loop, so only the conversion of the number is timed.
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FromInt(1234567, format));
}
BENCHMARK(BM_StringFromInt);

static void BM_StringFormatNumber(benchmark::State& state)
{
  // A negative value with a fraction and seven integer digits, so the sign, the two decimals and
  // more than one group separator are all produced.
  for (auto _ : state)
    benchmark::DoNotOptimize(String::FormatNumber(-1234567.75f, 2, u',', u'.', u' '));
}
BENCHMARK(BM_StringFormatNumber);

static void BM_StringAsCharPtrOfUnchangedString(benchmark::State& state)
{
  const String text = String::FromUtf8(LongUtf8);
  // The string never changes between calls, so every iteration asks the same unchanged string for
  // its char pointer.
  for (auto _ : state)
    benchmark::DoNotOptimize(text.AsCharPtr());
}
BENCHMARK(BM_StringAsCharPtrOfUnchangedString);
