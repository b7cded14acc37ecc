#pragma once
// Opening the audio layer's XML files (project, wave banks, sound banks) from their bytes.
#include "framework/core/ptr.h"
#include "framework/io/expat/xmlreader.h"

namespace F::Audio
{
/// An open reader over a copy of the bytes; null when the reader cannot open.
Ptr<Xml::XmlReader> OpenAudioXml(const void* data, int size);

/// Reads the root element: false, with a warning naming the file kind, when the document is
/// empty or its root is not the expected element.
bool ReadAudioXmlRoot(Xml::XmlReader& reader, const char* root, const char* kind);

/// The number in the named attribute of the current element, or the default when it is absent;
/// false, with a warning, for a value that is no number or lies outside [min, max].
bool ReadAudioXmlNumber(const Xml::XmlReader& reader, const char* name, float defaultValue, float min, float max,
                        float& value);

/// Ends a successful read: false, with a warning, when the document turned out malformed.
bool FinishAudioXml(const Xml::XmlReader& reader, const char* kind);
} // namespace F::Audio
