#!/usr/bin/env bash
# Writes the tip sound and the wharf's gulls-and-waves ambience (DataLoc/Sounds/).
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# Tip: two soft rising notes.
sox -q -n "$tmp/tip1.wav" synth 0.12 sine 660 fade 0 0.12 0.06 vol 0.35
sox -q -n "$tmp/tip2.wav" synth 0.2 sine 990 fade 0 0.2 0.12 vol 0.35
snd "$sounds/demo_tip_appear.ogg" "$tmp/tip1.wav" "$tmp/tip2.wav"
# Gulls and waves: a slow surf of filtered noise with two short gliding cries over it.
sox -q -n "$tmp/surf.wav" synth 4 pinknoise lowpass 700 tremolo 0.25 70 vol 0.35
sox -q -n "$tmp/cry.wav" synth 0.35 sine 1500-1100 tremolo 18 40 fade 0 0.35 0.15 vol 0.15
sox -q -n "$tmp/pause1.wav" trim 0 0.8
sox -q -n "$tmp/pause2.wav" trim 0 2.5
sox -q "$tmp/pause1.wav" "$tmp/cry.wav" "$tmp/cry.wav" "$tmp/pause2.wav" "$tmp/cries.wav"
sox -q -m "$tmp/surf.wav" "$tmp/cries.wav" "$tmp/mix.wav"
snd "$sounds/1_gulls_and_waves.ogg" "$tmp/mix.wav"
