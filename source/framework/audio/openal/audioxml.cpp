// Opening the audio layer's XML files from memory with the framework's pull reader.
#include "framework/audio/openal/audioxml.h"

#include "framework/core/debug.h"
#include "framework/io/memorystream.h"

#include <cmath>

namespace F::Audio
{
Ptr<Xml::XmlReader> OpenAudioXml(const void* data, int size)
{
  // The bytes are copied into a memory stream and rewound, so the reader parses from the start. A
  // size of 0 or less writes nothing.
  Ptr<Io::MemoryStream> stream(new Io::MemoryStream);
  if (!stream->Open())
    return Ptr<Xml::XmlReader>();
  if (size > 0)
    stream->Write(data, size);
  stream->SeekToBegin();
  Ptr<Xml::XmlReader> reader(new Xml::XmlReader);
  reader->SetStream(Ptr<Io::Stream>(stream));
  if (!reader->Open())
    return Ptr<Xml::XmlReader>();
  return reader;
}

bool ReadAudioXmlRoot(Xml::XmlReader& reader, const char* root, const char* kind)
{
  // Only the first element counts. Nodes before it that are not elements are skipped, and a first
  // element with another name ends the loop with the warning.
  while (reader.Read())
  {
    if (reader.GetNodeType() != Xml::XmlReader::NodeType::Element)
      continue;
    if (reader.Name() == root)
      return true;
    break;
  }
  Warning("Audio: the %s has no <%s> root element.", kind, root);
  return false;
}

bool ReadAudioXmlNumber(const Xml::XmlReader& reader, const char* name, float defaultValue, float min, float max,
                        float& value)
{
  if (!reader.HasAttribute(name))
  {
    // A missing attribute takes the default without the range check.
    value = defaultValue;
    return true;
  }
  const String text = reader.GetAttribute(name);
  // Text that is not a float becomes NaN, so it fails the range test below.
  value = text.IsValidFloat() ? text.AsFloat() : std::nanf("");
  // The negated test also refuses NaN.
  if (!(value >= min && value <= max))
  {
    Warning("Audio: <%s %s=\"%s\"> is no number from %g to %g.", reader.Name().AsCharPtr(), name, text.AsCharPtr(),
            static_cast<double>(min), static_cast<double>(max));
    return false;
  }
  return true;
}

bool FinishAudioXml(const Xml::XmlReader& reader, const char* kind)
{
  // Errors the reader met while parsing show only here, so callers check this after reading all
  // they need.
  if (!reader.HasError())
    return true;
  Warning("Audio: the %s is malformed.", kind);
  return false;
}
} // namespace F::Audio
