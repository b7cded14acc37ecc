#!/usr/bin/env bash
# Makes the seed corpus of fuzz_audiobank in fuzz/corpus/audiobank, each seed behind the mode
# byte of the target (0 project, 1 wave bank, 2 sound bank, 3 sound file): the game's own
# project and banks, two small WAV files, and the click sound made by soundsynth (give its path
# as the argument; default build/tools/soundsynth/soundsynth).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
synth=${1:-$root/build/tools/soundsynth/soundsynth}
out=$root/fuzz/corpus/audiobank
mkdir -p "$out"

seed() { { printf "\\x0$2"; cat; } > "$out/$1"; }

seed project 0 < "$root/data/audio/tramix5.xgs"
seed wavebank 1 < "$root/data/audio/streams.xwb"
seed soundbank 2 <<'XML'
<SoundBank>
  <Cue name="m" wave="a" category="Music" volume="0.8" loop="true">
    <Curve variable="Tempo" parameter="volume" points="0:0.5 20:0.9 30:1"/>
  </Cue>
  <Cue name="c" wave="b"/>
</SoundBank>
XML
python3 - "$out" <<'PY'
import math, struct, sys
def wav(channels, bits, samples):
    data = b''.join(struct.pack('<h' if bits == 16 else '<B', s) for s in samples)
    fmt = struct.pack('<HHIIHH', 1, channels, 22050, 22050 * channels * bits // 8, channels * bits // 8, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', len(data)) + data
    return b'\x03RIFF' + struct.pack('<I', len(body)) + body
open(sys.argv[1] + '/stereo16-wav', 'wb').write(wav(2, 16, [int(8000 * math.sin(i / 5.0)) for i in range(200)]))
open(sys.argv[1] + '/mono8-wav', 'wb').write(wav(1, 8, [128 + int(60 * math.sin(i / 3.0)) for i in range(150)]))
PY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$synth" effect click "$work/click.ogg"
seed click-ogg 3 < "$work/click.ogg"
