// soundsynth: makes one of the game's sounds as an Ogg Vorbis file.
//   soundsynth music <score> <out.ogg>     a looping piece of background music
//   soundsynth effect <name> <out.ogg>     the sound effect "click" or "reward"
#include "arrange.h"
#include "oggwriter.h"
#include "score.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::fprintf(stderr, "usage: soundsynth music <score> <out.ogg> | effect <name> <out.ogg>\n");
    return 2;
  }
  const std::string kind = argv[1];
  SoundSynth::Mix mix(0, 0);
  int channels = 2;
  float quality = 0.3f;
  if (kind == "music")
  {
    SoundSynth::Score score;
    if (!SoundSynth::ReadScore(argv[2], score))
      return 1;
    mix = SoundSynth::Arrange(score);
    // Background music at a modest rate keeps the archive small.
    quality = 0.1f;
  }
  else if (kind != "effect" || !SoundSynth::MakeEffect(argv[2], mix, channels))
  {
    std::fprintf(stderr, "soundsynth: unknown sound '%s %s'\n", argv[1], argv[2]);
    return 1;
  }
  if (!SoundSynth::WriteOggVorbis(argv[3], mix.Interleaved(channels), channels, SoundSynth::Rate, quality))
  {
    std::fprintf(stderr, "soundsynth: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
