#!/usr/bin/env bash
# Writes the sounds of the demo's tavern (DataLoc/Sounds/): the peg board's lines, refusals,
# first peg and reset; the ruby lamp's start, press and release; the charm's swap and turn;
# the zither's notes, the grab refused, the tune done and its thirty string tones (six
# strings, five heights each). Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The peg board: a bright ping a line, a dull thud where no line goes, a tap on the first
# peg and a wooden clack for the reset.
sox -q -n "$tmp/line.wav" synth 0.25 sine 880 sine 1320 vol 0.3 fade 0 0.25 0.2
snd "$sounds/17_Proidena_novaya_poloska.ogg" "$tmp/line.wav"
sox -q -n "$tmp/no.wav" synth 0.2 square 120 vol 0.25 lowpass 600 fade 0 0.2 0.1
snd "$sounds/17_Tuda_nelzya_proiti.ogg" "$tmp/no.wav"
sox -q -n "$tmp/first.wav" synth 0.1 pluck G4 vol 0.5 fade 0 0.1 0.06
snd "$sounds/17_Klikaem_po_pervoi_fishke.ogg" "$tmp/first.wav"
sox -q -n "$tmp/reset.wav" synth 0.3 brownnoise vol 0.3 lowpass 1500 tremolo 30 80 fade 0 0.3 0.1
snd "$sounds/17_Klikaem_po_knopke_sbrosa.ogg" "$tmp/reset.wav"
# The ruby lamp: a rising shimmer as it wakes, a glassy tick pressed and a softer one let go.
sox -q -n "$tmp/wake.wav" synth 0.8 sine 440-1320 vol 0.25 fade 0.1 0.8 0.3
snd "$sounds/18_Mini-igra_nachalas.ogg" "$tmp/wake.wav"
sox -q -n "$tmp/ruby.wav" synth 0.06 sine 2400 vol 0.3 fade 0 0.06 0.04
snd "$sounds/18_Nazhimaem_na_rubin.ogg" "$tmp/ruby.wav"
sox -q -n "$tmp/let.wav" synth 0.08 sine 1800 vol 0.2 fade 0 0.08 0.05
snd "$sounds/18_Otpuskaem_kursor.ogg" "$tmp/let.wav"
# The charm: a stone scrape for a swap, a longer grind for the ring's turn.
sox -q -n "$tmp/swap.wav" synth 0.6 brownnoise vol 0.25 lowpass 700 fade 0.05 0.6 0.2
snd "$sounds/04_Menyayutsya_mestami_chasti_2.ogg" "$tmp/swap.wav"
sox -q -n "$tmp/turn.wav" synth 1.0 brownnoise vol 0.25 lowpass 500 tremolo 8 60 fade 0.05 1.0 0.3
snd "$sounds/04_Menyayutsya_mestami_chasti_4.ogg" "$tmp/turn.wav"
# The zither: a note set down, a note that will not move, and a chord when the tune is right.
sox -q -n "$tmp/set.wav" synth 0.08 pluck C4 vol 0.4 fade 0 0.08 0.05
snd "$sounds/02_Otpuskaem_notu.ogg" "$tmp/set.wav"
sox -q -n "$tmp/stuck.wav" synth 0.12 square 180 vol 0.2 lowpass 900 fade 0 0.12 0.06
snd "$sounds/02_Pytaemsya_vzyat.ogg" "$tmp/stuck.wav"
sox -q -n "$tmp/tune.wav" synth 1.2 pluck C4 pluck E4 pluck G4 vol 0.4 fade 0 1.2 0.6
snd "$sounds/02_Mini-igra_proidena.ogg" "$tmp/tune.wav"
# String n at height h (1 the top, the highest tone): each string a fifth of the scale apart.
base=(0 2 4 5 7 9)
for n in 1 2 3 4 5 6; do
    for h in 1 2 3 4 5; do
        semitones=$((base[n - 1] + 2 * (5 - h)))
        sox -q -n "$tmp/string.wav" synth 0.6 pluck "%$((semitones - 9))" vol 0.5 fade 0 0.6 0.4
        snd "$sounds/02_Igraet_struna${n}_${h}.ogg" "$tmp/string.wav"
    done
done
