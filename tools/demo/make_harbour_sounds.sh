#!/usr/bin/env bash
# Writes the sounds of the demo's harbour master's house puzzles (DataLoc/Sounds/): a chart's
# sector clicked, two sectors swapping and sectors settling; a parchment piece taken and laid
# down; a book clicked, two books swapping and books settling; a rose piece clicked, two
# swapping and pieces settling; a clock cross turned by its gear. Synthesised with sox.
# Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The charts: a dry tick, a paper swish and a soft brass settle.
sox -q -n "$tmp/tick.wav" synth 0.07 square 1200 vol 0.15 lowpass 3000 fade 0 0.07 0.05
snd "$sounds/32_Klikaem_po_sektoru.ogg" "$tmp/tick.wav"
sox -q -n "$tmp/swish.wav" synth 0.33 pinknoise vol 0.25 highpass 900 fade 0.05 0.33 0.15
snd "$sounds/32_Sektora_menyayutsya_mestami.ogg" "$tmp/swish.wav"
sox -q -n "$tmp/settle.wav" synth 0.4 pluck A4 vol 0.35 fade 0 0.4 0.3
snd "$sounds/32_Sektora_zafiksirovalis.ogg" "$tmp/settle.wav"
# The parchment: a crinkle when taken, a soft pat when laid down.
sox -q -n "$tmp/take.wav" synth 0.18 whitenoise vol 0.2 bandpass 2500 1000h fade 0.01 0.18 0.1
snd "$sounds/12_Berem_kusochek.ogg" "$tmp/take.wav"
sox -q -n "$tmp/lay.wav" synth 0.12 brownnoise vol 0.35 lowpass 600 fade 0 0.12 0.08
snd "$sounds/12_Kladem_kusochek.ogg" "$tmp/lay.wav"
# The books: a knock on a spine, a long slide, a thud as a book stands home.
sox -q -n "$tmp/knock.wav" synth 0.09 sine 330 vol 0.35 fade 0 0.09 0.07
snd "$sounds/28_Klikaem_po_knizhke.ogg" "$tmp/knock.wav"
sox -q -n "$tmp/slide.wav" synth 1.4 brownnoise vol 0.2 lowpass 900 fade 0.2 1.4 0.4
snd "$sounds/28_Knizhki_menyayutsya_mestami.ogg" "$tmp/slide.wav"
sox -q -n "$tmp/thud.wav" synth 0.25 sine 110 vol 0.45 fade 0 0.25 0.2
snd "$sounds/28_Knigi_zafiksirovalis.ogg" "$tmp/thud.wav"
# The rose: a stone click, a grinding turn, a low chime.
sox -q -n "$tmp/stone.wav" synth 0.08 square 500 vol 0.15 lowpass 1500 fade 0 0.08 0.06
snd "$sounds/36_Klikaem_po_chasti.ogg" "$tmp/stone.wav"
sox -q -n "$tmp/grind.wav" synth 0.5 brownnoise vol 0.3 lowpass 400 fade 0.05 0.5 0.2
snd "$sounds/36_Chasti_menyayutsya_mestami.ogg" "$tmp/grind.wav"
sox -q -n "$tmp/chime.wav" synth 0.6 sine 523 sine 784 vol 0.25 fade 0 0.6 0.45
snd "$sounds/36_Chasti_zafiksirovalis.ogg" "$tmp/chime.wav"
# The clock: a ratchet of ticks as a cross turns.
sox -q -n "$tmp/ratchet.wav" synth 0.5 square 18 vol 0.2 highpass 1500 fade 0 0.5 0.1
snd "$sounds/27_Prokruchivaem_krest.ogg" "$tmp/ratchet.wav"
