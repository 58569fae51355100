#!/usr/bin/env bash
# Writes the sounds of the demo's sea cave puzzles (DataLoc/Sounds/): a skull lifted, put
# down and two skulls trading places; the column sections grinding round, a pitch a column;
# a mirror turned in its mount. Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The skulls: a stony scrape up, a knock down, and two scrapes crossing.
sox -q -n "$tmp/up.wav" synth 0.5 brownnoise vol 0.3 lowpass 1200 fade 0.05 0.5 0.2
snd "$sounds/24_Cherep_pripodnimaetsya.ogg" "$tmp/up.wav"
sox -q -n "$tmp/down.wav" synth 0.15 pluck A1 vol 0.6 lowpass 900 fade 0 0.15 0.1
snd "$sounds/24_Cherep_opuskaetsya.ogg" "$tmp/down.wav"
sox -q -n "$tmp/swap.wav" synth 0.8 brownnoise vol 0.3 lowpass 1000 tremolo 6 60 fade 0.05 0.8 0.3
snd "$sounds/24_Dva_cherepa_menyayutsya_mestami.ogg" "$tmp/swap.wav"
# The columns: a stone grind, lower on the left.
pitches=(L1:180 L2:220 R1:260 R2:300)
for entry in "${pitches[@]}"; do
    sox -q -n "$tmp/grind.wav" synth 0.35 brownnoise vol 0.3 lowpass "${entry#*:}0" \
        tremolo 30 70 fade 0.02 0.35 0.1
    snd "$sounds/25_Povorachivaem_${entry%%:*}.ogg" "$tmp/grind.wav"
done
# The mirrors: a metal click in the mount.
sox -q -n "$tmp/mirror.wav" synth 0.12 square 1800 vol 0.2 lowpass 4000 fade 0 0.12 0.08
snd "$sounds/26_Povorachivaem_zerkalo.ogg" "$tmp/mirror.wav"
