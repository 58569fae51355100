#!/usr/bin/env bash
# Writes the wharf chapter's door sounds (DataLoc/Sounds/): a locked door's rattle and the
# lamp-room door creaking open. Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# Rattle: three short knocks of filtered noise.
sox -q -n "$tmp/knock.wav" synth 0.06 brownnoise lowpass 900 fade 0 0.06 0.04 vol 0.4
sox -q -n "$tmp/gap.wav" trim 0 0.07
snd "$sounds/1_door_rattle.ogg" "$tmp/knock.wav" "$tmp/gap.wav" "$tmp/knock.wav" "$tmp/gap.wav" \
    "$tmp/knock.wav"
# Creak: a slow, wavering low tone.
sox -q -n "$tmp/creak.wav" synth 1.4 sawtooth 140-95 tremolo 9 60 lowpass 1200 \
    fade q 0.1 1.4 0.4 vol 0.5
snd "$sounds/1_door_creak.ogg" "$tmp/creak.wav"
