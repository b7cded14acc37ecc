// Reading sound banks: cues, their waves, categories and variable curves.
#include "framework/audio/openal/cuebank.h"

#include "framework/audio/openal/audioxml.h"
#include "framework/audio/openal/globalsettings.h"
#include "framework/audio/openal/wavebank.h"
#include "framework/core/debug.h"

#include <cfloat>

namespace F::Audio
{
namespace
{
// Names the file kind in the shared XML warnings.
const char* const Kind = "sound bank";
constexpr float MaxVolume = 1.0f;
// Upper bound, in seconds, for a cue's release.
constexpr float MaxRelease = 60.0f;
// OpenAL Soft's pitch range.
constexpr float MinPitch = 0.5f;
constexpr float MaxPitch = 2.0f;
} // namespace

// The curve needs at least one point and strictly ascending x. ReadCurve guarantees both, so the
// division never divides by zero. With points 0:0.97 20:1 30:1.03, x = 25 gives 1 + 0.03 * 5 / 10
// = 1.015, x = -5 gives 0.97, and x = 40 gives 1.03.
float CueBank::Curve::Evaluate(float x) const
{
  if (x <= this->points.front().first)
    return this->points.front().second;
  for (size_t i = 1; i < this->points.size(); ++i)
  {
    const auto& [x1, y1] = this->points[i];
    if (x <= x1)
    {
      const auto& [x0, y0] = this->points[i - 1];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
  }
  return this->points.back().second;
}

bool CueBank::Read(const void* data, int size, const WaveBank& waves, const GlobalSettings& settings)
{
  // A bank is read only once, into an empty list.
  F_ASSERT(this->entries.empty());
  Ptr<Xml::XmlReader> reader = OpenAudioXml(data, size);
  if (!reader.IsValid() || !ReadAudioXmlRoot(*reader, "SoundBank", Kind))
    return false;
  bool ok = true;
  while (ok && reader->Read())
  {
    if (reader->GetNodeType() != Xml::XmlReader::NodeType::Element)
      continue;
    const String element = reader->Name();
    // A Curve at depth 2 always follows a Cue already read, because any other depth-1 element ends
    // the loop with ok false. ReadCurve attaches the curve to the last entry.
    if (reader->Depth() == 1 && element == "Cue")
      ok = this->ReadCue(*reader, waves, settings);
    else if (reader->Depth() == 2 && element == "Curve")
      ok = this->ReadCurve(*reader, settings);
    else
    {
      Warning("Audio: unexpected element <%s> in a sound bank.", element.AsCharPtr());
      ok = false;
    }
  }
  if (!ok || !FinishAudioXml(*reader, Kind))
  {
    // A refused bank keeps no cues and no wave bank.
    this->entries.clear();
    return false;
  }
  // The wave bank is stored only on success, and Waves() dereferences it, so Waves() is valid only
  // after a successful Read.
  this->waveBank = const_cast<WaveBank*>(&waves);
  return true;
}

bool CueBank::ReadCue(const Xml::XmlReader& reader, const WaveBank& waves, const GlobalSettings& settings)
{
  Entry entry;
  entry.name = reader.GetAttribute("name");
  const String wave = reader.GetAttribute("wave");
  // A cue without a category falls into Global, which is index 0 in every project.
  const String category = reader.GetStringAttribute("category", "Global");
  entry.wave = waves.FindWave(wave);
  entry.category = settings.FindCategory(category);
  if (entry.name.IsEmpty() || entry.wave == -1 || entry.category == -1)
  {
    Warning("Audio: cue '%s' has no name, or its wave '%s' or category '%s' does not exist.", entry.name.AsCharPtr(),
            wave.AsCharPtr(), category.AsCharPtr());
    return false;
  }
  // Volume defaults to 1 and must lie in [0, 1]. Release defaults to 0, which makes
  // StopWithRelease stop the cue at once.
  if (!ReadAudioXmlNumber(reader, "volume", 1.0f, 0.0f, MaxVolume, entry.volume))
    return false;
  entry.loop = reader.GetBoolAttribute("loop", false);
  if (!ReadAudioXmlNumber(reader, "release", 0.0f, 0.0f, MaxRelease, entry.release))
    return false;
  this->entries.push_back(entry);
  return true;
}

bool CueBank::ReadCurve(const Xml::XmlReader& reader, const GlobalSettings& settings)
{
  Curve curve;
  const String variable = reader.GetAttribute("variable");
  const String parameter = reader.GetAttribute("parameter");
  curve.variable = settings.FindVariable(variable);
  if (curve.variable == -1 || (parameter != "volume" && parameter != "pitch"))
  {
    Warning("Audio: a curve names the unknown variable '%s' or parameter '%s'.", variable.AsCharPtr(),
            parameter.AsCharPtr());
    return false;
  }
  curve.parameter = parameter == "pitch" ? Parameter::Pitch : Parameter::Volume;
  // Pitch points must lie in [0.5, 2] and volume points in [0, 1].
  const float low = curve.parameter == Parameter::Pitch ? MinPitch : 0.0f;
  const float high = curve.parameter == Parameter::Pitch ? MaxPitch : MaxVolume;
  for (const String& point : reader.GetAttribute("points").Split(" ", true))
  {
    // Each point must split on the colon into exactly two numbers. An invalid point is read as 0:0
    // only so that the test below stays well formed, and that test then refuses it.
    const Array<String> xy = point.Split(":", false);
    const bool valid = xy.Size() == 2 && xy[0].IsValidFloat() && xy[1].IsValidFloat();
    const float x = valid ? xy[0].AsFloat() : 0.0f;
    const float y = valid ? xy[1].AsFloat() : 0.0f;
    // The negated tests also refuse NaN.
    if (!valid || !(x > -FLT_MAX && x < FLT_MAX) || !(y >= low && y <= high) ||
        (!curve.points.empty() && !(x > curve.points.back().first)))
    {
      Warning("Audio: the curve point '%s' is no x:y with ascending x and y from %g to %g.", point.AsCharPtr(),
              static_cast<double>(low), static_cast<double>(high));
      return false;
    }
    curve.points.emplace_back(x, y);
  }
  if (curve.points.empty())
  {
    Warning("Audio: a curve of variable '%s' has no points.", variable.AsCharPtr());
    return false;
  }
  this->entries.back().curves.push_back(curve);
  return true;
}
} // namespace F::Audio
