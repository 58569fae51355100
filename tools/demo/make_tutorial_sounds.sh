#!/usr/bin/env bash
# Writes the sounds of the demo's first scenes (DataLoc/Sounds/): the landing's waves under
# the jetty, the gate's creak, the office clock's ticking and the parcel's string cut.
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The landing: slow swells of filtered noise, looped by the scene.
sox -q -n "$tmp/waves.wav" synth 4 brownnoise vol 0.35 lowpass 500 tremolo 0.5 60 fade q 0.3 4 0.3
snd "$sounds/1_ferry_landing.ogg" "$tmp/waves.wav"
# The gate: a low rising creak.
sox -q -n "$tmp/creak.wav" synth 0.6 sawtooth 90-150 vol 0.15 lowpass 1200 fade 0.05 0.6 0.2
snd "$sounds/1_gate_creak.ogg" "$tmp/creak.wav"
# The office: a clock's tick every half second, looped by the scene.
sox -q -n "$tmp/tick.wav" synth 0.03 square 2200 vol 0.15 lowpass 4000 fade 0 0.03 0.02 pad 0 0.47
sox -q "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/tick.wav" "$tmp/clock.wav"
snd "$sounds/2_office_clock.ogg" "$tmp/clock.wav"
# The parcel: a short snip of string.
sox -q -n "$tmp/snip.wav" synth 0.12 whitenoise vol 0.3 highpass 2000 fade 0 0.12 0.08
snd "$sounds/2_parcel_cut.ogg" "$tmp/snip.wav"
