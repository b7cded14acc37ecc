#pragma once
// Writes interleaved float samples as an Ogg Vorbis file with libvorbisenc.
#include <string>
#include <vector>

namespace SoundSynth
{
/// quality: libvorbis' VBR quality from -0.1 to 1.0. The stream's serial number is fixed, so
/// the same samples always give the same file. False when the file cannot be written.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    float quality);
} // namespace SoundSynth
