#!/usr/bin/env bash
# Writes the sounds of the demo's customs house (DataLoc/Sounds/): the strongbox's buttons
# and their reset, the harmonium's seven keys, the safe's keypad and its wrong code, the
# signal stones, the carved grapes and the bell ropes. Synthesised with sox. Run from
# anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The strongbox: a heavy click in, and a rattle as every button springs out.
sox -q -n "$tmp/press.wav" synth 0.08 square 140 vol 0.4 lowpass 800 fade 0 0.08 0.06
snd "$sounds/30_Nazhimaem_na_knopku.ogg" "$tmp/press.wav"
sox -q -n "$tmp/rattle.wav" synth 0.25 brownnoise vol 0.3 lowpass 2000 tremolo 24 90 fade 0 0.25 0.1
snd "$sounds/30_Knopki_sbrosilis.ogg" "$tmp/rattle.wav"
# The harmonium: a reedy note a key, up a scale from the left.
notes=(C4 D4 E4 F4 G4 A4 B4)
for k in 1 2 3 4 5 6 7; do
    sox -q -n "$tmp/key.wav" synth 0.4 sawtooth "${notes[$((k - 1))]}" vol 0.25 lowpass 1800 \
        fade 0.02 0.4 0.15
    snd "$sounds/45_Nazhimaem_klavishu_$k.ogg" "$tmp/key.wav"
done
# The safe's keypad: a key down, a key up, and a low buzz for a wrong code.
sox -q -n "$tmp/down.wav" synth 0.05 square 900 vol 0.25 lowpass 3000 fade 0 0.05 0.03
snd "$sounds/55_Nazhimaem_knopku.ogg" "$tmp/down.wav"
sox -q -n "$tmp/up.wav" synth 0.04 square 1300 vol 0.2 lowpass 3500 fade 0 0.04 0.03
snd "$sounds/55_Otpuskaem_knopku.ogg" "$tmp/up.wav"
sox -q -n "$tmp/buzz.wav" synth 0.5 square 110 vol 0.3 lowpass 700 fade 0 0.5 0.1
snd "$sounds/55_Nabrana_kombinatciya_0.ogg" "$tmp/buzz.wav"
# The signal stones: a low knock turning red, a brighter one turning green.
sox -q -n "$tmp/red.wav" synth 0.12 pluck A2 vol 0.5 fade 0 0.12 0.08
snd "$sounds/08_Knopka_krasnaya.ogg" "$tmp/red.wav"
sox -q -n "$tmp/green.wav" synth 0.12 pluck E4 vol 0.5 fade 0 0.12 0.08
snd "$sounds/08_Knopka_zelenaya.ogg" "$tmp/green.wav"
# The grapes: a soft wooden tap in, a lighter one out.
sox -q -n "$tmp/in.wav" synth 0.07 pluck C3 vol 0.5 lowpass 1200 fade 0 0.07 0.05
snd "$sounds/42_Nazhimaem_na_vinograd_1.ogg" "$tmp/in.wav"
sox -q -n "$tmp/out.wav" synth 0.07 pluck G3 vol 0.4 lowpass 1600 fade 0 0.07 0.05
snd "$sounds/42_Nazhimaem_na_vinograd_0.ogg" "$tmp/out.wav"
# The bell ropes: a rope dragged down, a bell that rings as it stays, and the ropes
# running back up.
sox -q -n "$tmp/pull.wav" synth 0.3 brownnoise vol 0.3 lowpass 900 fade 0.05 0.3 0.1
snd "$sounds/05_Tyanem_verevku_vniz.ogg" "$tmp/pull.wav"
sox -q -n "$tmp/bell.wav" synth 0.9 sine 660 sine 1320 vol 0.3 fade 0 0.9 0.8
snd "$sounds/05_Verevka_ostalas.ogg" "$tmp/bell.wav"
sox -q -n "$tmp/rise.wav" synth 0.4 brownnoise vol 0.25 highpass 300 lowpass 2500 fade 0 0.4 0.2
snd "$sounds/05_Verevki_podnyalis.ogg" "$tmp/rise.wav"
