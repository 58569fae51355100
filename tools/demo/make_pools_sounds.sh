#!/usr/bin/env bash
# Writes the sounds of the demo's rock pools (DataLoc/Sounds/): a weight set on the balance's
# pan and taken off, a stone laid on the other pan and taken off; rubbish nudged on the water
# (five splashes), a coin taken from the bottom, dropped back and set in its place; the pile's
# driftwood shoved (five knocks). Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The balance: brass on brass, higher going on than coming off; stone on brass, duller.
sox -q -n "$tmp/on.wav" synth 0.2 pluck E5 vol 0.4 lowpass 4000 fade 0 0.2 0.12
snd "$sounds/41_Klikaem_po_girke_1.ogg" "$tmp/on.wav"
sox -q -n "$tmp/off.wav" synth 0.2 pluck B4 vol 0.35 lowpass 3000 fade 0 0.2 0.12
snd "$sounds/41_Klikaem_po_girke_0.ogg" "$tmp/off.wav"
sox -q -n "$tmp/stone_on.wav" synth 0.18 pluck G3 vol 0.5 lowpass 1800 fade 0 0.18 0.1
snd "$sounds/41_Klikaem_po_mineralu_1.ogg" "$tmp/stone_on.wav"
sox -q -n "$tmp/stone_off.wav" synth 0.18 pluck D3 vol 0.45 lowpass 1500 fade 0 0.18 0.1
snd "$sounds/41_Klikaem_po_mineralu_0.ogg" "$tmp/stone_off.wav"
# The ponds: a short wash of water for each push, each a little different.
for n in 1 2 3 4 5; do
  sox -q -n "$tmp/wash$n.wav" synth 0.$((2 + n)) pinknoise vol 0.25 \
    lowpass $((900 + 150 * n)) fade 0.03 0.$((2 + n)) 0.15
  snd "$sounds/32_Otodvigaem_musor_$n.ogg" "$tmp/wash$n.wav"
done
# A coin lifted, dropped back with a plop, and set with a bright click.
sox -q -n "$tmp/lift.wav" synth 0.15 sine 1200:1800 vol 0.2 fade 0.01 0.15 0.1
snd "$sounds/32_Berem_monetu.ogg" "$tmp/lift.wav"
sox -q -n "$tmp/plop.wav" synth 0.25 sine 600:150 vol 0.3 fade 0 0.25 0.15
snd "$sounds/32_Moneta_padaet.ogg" "$tmp/plop.wav"
sox -q -n "$tmp/set.wav" synth 0.2 sine 2000 sine 3000 vol 0.2 fade 0 0.2 0.15
snd "$sounds/32_Vstavlyaem_monetu.ogg" "$tmp/set.wav"
# The pile: wood scraped over wood, five ways.
for n in 1 2 3 4 5; do
  sox -q -n "$tmp/scrape$n.wav" synth 0.$((2 + n)) brownnoise vol 0.35 \
    lowpass $((500 + 100 * n)) tremolo $((10 + 3 * n)) 60 fade 0.02 0.$((2 + n)) 0.12
  snd "$sounds/48_Otodvigaem_predmety_$n.ogg" "$tmp/scrape$n.wav"
done
