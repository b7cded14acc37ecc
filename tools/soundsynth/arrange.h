#pragma once
// Turns a score into a looping stereo mix, and makes the interface's sound effects.
#include "score.h"
#include "synth.h"

#include <string>

namespace SoundSynth
{
/// The score played by pad, piano or pluck arpeggios, bass and flute, with reverb, folded to
/// loop without a seam.
Mix Arrange(const Score& score);
/// The sound effect of that name ("click", "reward"); false for an unknown name.
bool MakeEffect(const std::string& name, Mix& mix, int& channels);
} // namespace SoundSynth
