#!/usr/bin/env bash
# Writes the sounds of the demo's ship chandler's shop (DataLoc/Sounds/): the strip lock's
# buttons, the snake box's figures, the whale's spine and the signal box's wires. Synthesised
# with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The strip lock: a brass button in and out.
sox -q -n "$tmp/in.wav" synth 0.07 square 220 vol 0.35 lowpass 1200 fade 0 0.07 0.05
snd "$sounds/35_Nazhimaem_na_knopku_2.ogg" "$tmp/in.wav"
sox -q -n "$tmp/out.wav" synth 0.06 square 330 vol 0.3 lowpass 1600 fade 0 0.06 0.04
snd "$sounds/35_Otpuskaem_knopku_2.ogg" "$tmp/out.wav"
# The snake box: a tap on a figure, a scrape as it slides along its groove, a clack as it stops.
sox -q -n "$tmp/tap.wav" synth 0.06 pluck D4 vol 0.5 fade 0 0.06 0.04
snd "$sounds/35_Klikaem_po_figurke.ogg" "$tmp/tap.wav"
sox -q -n "$tmp/slide.wav" synth 0.5 pinknoise vol 0.2 bandpass 1400 600 fade 0.03 0.5 0.1
snd "$sounds/35_Figurka_peremeschaetsya.ogg" "$tmp/slide.wav"
sox -q -n "$tmp/stop.wav" synth 0.09 pluck A2 vol 0.5 lowpass 1500 fade 0 0.09 0.06
snd "$sounds/35_Figurka_stop.ogg" "$tmp/stop.wav"
# The whale's spine: a hollow bone knock.
sox -q -n "$tmp/bone.wav" synth 0.15 sine 180 sine 360 vol 0.4 fade 0 0.15 0.12
snd "$sounds/37_Klikaem_po_chasti_hrebta.ogg" "$tmp/bone.wav"
# The signal box: two wires twisted together, a short crackle.
sox -q -n "$tmp/twist.wav" synth 0.3 whitenoise vol 0.2 highpass 800 tremolo 30 80 fade 0 0.3 0.1
snd "$sounds/47_Provoda_skruchivayutsya.ogg" "$tmp/twist.wav"
