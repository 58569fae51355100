#!/usr/bin/env bash
# Writes the sounds of the scenes' lightning and sparks (DataLoc/Sounds/): two claps of
# thunder rolling away, one near and sharp, one far and low; and the crackle of a spark.
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# Thunder: a crack of noise, then a low rumble that swells and rolls away.
sox -q -n "$tmp/crack.wav" synth 0.25 whitenoise vol 0.6 lowpass 2500 fade 0 0.25 0.2
sox -q -n "$tmp/roll1.wav" synth 2.2 brownnoise vol 0.8 lowpass 300 tremolo 3 50 \
    fade 0.1 2.2 1.6
sox -q -m "$tmp/crack.wav" "$tmp/roll1.wav" "$tmp/thunder1.wav"
snd "$sounds/thunder_1.ogg" "$tmp/thunder1.wav"
sox -q -n "$tmp/roll2.wav" synth 2.8 brownnoise vol 0.7 lowpass 180 tremolo 2 60 \
    fade 0.6 2.8 2.0
snd "$sounds/thunder_2.ogg" "$tmp/roll2.wav"
# A spark: a short buzz and crackle.
sox -q -n "$tmp/zap.wav" synth 0.18 square 120 whitenoise vol 0.25 highpass 800 \
    tremolo 40 80 fade 0 0.18 0.12
snd "$sounds/spark_zap.ogg" "$tmp/zap.wav"
