#!/usr/bin/env bash
# Writes the sounds of the demo's seamen's chapel puzzles (DataLoc/Sounds/): a difference
# found and a click that found none; an animal sliding along its groove and an animal home;
# a window button pressed and let go. Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The paintings: a bright two-note chime for a find, a dull buzz for a miss.
sox -q -n "$tmp/found.wav" synth 0.25 sine 880 sine 1320 vol 0.3 fade 0 0.25 0.15
snd "$sounds/39_Otmecheny_elementy.ogg" "$tmp/found.wav"
sox -q -n "$tmp/miss.wav" synth 0.2 square 140 vol 0.15 lowpass 900 fade 0 0.2 0.1
snd "$sounds/39_Nepravilnyi_klik.ogg" "$tmp/miss.wav"
# The panel: wood sliding in a groove, and a soft bell when an animal is home.
sox -q -n "$tmp/slide.wav" synth 0.33 brownnoise vol 0.3 lowpass 700 fade 0.03 0.33 0.1
snd "$sounds/50_Peremeschaetsya_figurka.ogg" "$tmp/slide.wav"
sox -q -n "$tmp/home.wav" synth 0.6 pluck E5 vol 0.4 fade 0 0.6 0.4
snd "$sounds/50_Figurka_podsvetilas.ogg" "$tmp/home.wav"
# The window's buttons: a heavy click down, a lighter one up.
sox -q -n "$tmp/down.wav" synth 0.08 square 600 vol 0.2 lowpass 2500 fade 0 0.08 0.05
snd "$sounds/55_Nazhimaem_na_knopku.ogg" "$tmp/down.wav"
sox -q -n "$tmp/up.wav" synth 0.06 square 900 vol 0.12 lowpass 3500 fade 0 0.06 0.04
snd "$sounds/55_Otpuskaem_nazhatuyu_knopku.ogg" "$tmp/up.wav"
