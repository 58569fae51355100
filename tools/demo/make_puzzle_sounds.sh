#!/usr/bin/env bash
# Writes the sounds of the demo's chip puzzles (DataLoc/Sounds/): a chip settling on its
# track in the board room, and the cabinet's button going down and coming back up.
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# A chip settling: a short wooden knock, then a softer bounce.
sox -q -n "$tmp/knock.wav" synth 0.05 brownnoise vol 0.3 lowpass 1500 fade 0 0.05 0.03
sox -q -n "$tmp/tick.wav" synth 0.08 pluck E4 fade 0 0.08 0.06 vol 0.4
sox -q -n "$tmp/gap.wav" trim 0 0.04
snd "$sounds/09_Otpuskaem_shar.ogg" "$tmp/knock.wav" "$tmp/gap.wav" "$tmp/tick.wav"
# The cabinet's button: a low click going down, a higher one coming up.
sox -q -n "$tmp/down.wav" synth 0.07 square 180 vol 0.4 lowpass 900 fade 0 0.07 0.05
snd "$sounds/35_Nazhimaem_na_knopku_1.ogg" "$tmp/down.wav"
sox -q -n "$tmp/up.wav" synth 0.06 square 320 vol 0.35 lowpass 1400 fade 0 0.06 0.04
snd "$sounds/35_Otpuskaem_knopku_1.ogg" "$tmp/up.wav"
