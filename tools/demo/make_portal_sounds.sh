#!/usr/bin/env bash
# Writes the sound of walking through a portal (DataLoc/Sounds/demo_portal_pass.ogg): a
# short rising whoosh of filtered noise over a soft falling tone. Synthesised with sox.
# Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

sox -q -n "$tmp/whoosh.wav" synth 0.7 pinknoise synth 0.7 sine mix 520-260 \
    sinc 300-2400 fade q 0.25 0.7 0.35 vol 0.45
# Mono, low rate, lowest Vorbis quality: a few kilobytes.
sox -q "$tmp/whoosh.wav" -r 22050 -c 1 -C -1 "$sounds/demo_portal_pass.ogg"
