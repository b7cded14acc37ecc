#pragma once
// Reading the audio layer's files through the I/O device, so they may lie in a mounted archive.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "framework/util/string.h"

#include <cstdint>
#include <vector>

namespace F::Audio
{
/// The file opened for sequential reading, or null when it does not open.
Ptr<Io::Stream> OpenAudioFile(const String& path);

/// The whole file; false when it does not open, cannot be read whole or is empty.
bool ReadAudioFile(const String& path, std::vector<uint8_t>& bytes);

/// The folder part of a path, with its trailing separator ("" for a bare name).
String AudioFolderOf(const String& path);
} // namespace F::Audio
