#!/usr/bin/env bash
# Writes the map's sounds (DataLoc/Sounds/): the map unrolling, the map rolled up, and the
# soft chime of a location's name plate. Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

out() { snd "$sounds/$2" "$1"; }

# Paper unrolling: a rustle of filtered noise rising in pitch.
sox -q -n "$tmp/open.wav" synth 0.5 brownnoise synth 0.5 sine mix 300-600 \
    highpass 400 fade q 0.05 0.5 0.2 vol 0.5
out "$tmp/open.wav" demo_map_open.ogg
# Rolled up again: the same rustle falling.
sox -q -n "$tmp/close.wav" synth 0.45 brownnoise synth 0.45 sine mix 600-250 \
    highpass 400 fade q 0.02 0.45 0.25 vol 0.5
out "$tmp/close.wav" demo_map_close.ogg
# A name plate comes up: one soft high pluck.
sox -q -n "$tmp/plate.wav" synth 0.2 pluck G5 fade 0 0.2 0.12 vol 0.4
out "$tmp/plate.wav" demo_map_plate.ogg
