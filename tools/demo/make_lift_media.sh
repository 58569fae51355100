#!/usr/bin/env bash
# Writes the lighthouse lift's ride clips (Data/Video/) and its three ride sounds
# (DataLoc/Sounds/): the cage going up, going down and slipping on the way down. The clips are
# small and short (ffmpeg colour sources and boxes): in the cage's window the shaft going by,
# on the button panel a gauge of where the cage stands; the sounds are synthesised with sox.
# Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"
video="$root/Data/Video"
mkdir -p "$video"

# clip OUT SIZE DIRECTION: a brass beam of the shaft sliding past the cage's window over the
# dark blue wall, 12 frames a second, 3 seconds; DIRECTION 1 runs the beam down (the cage
# rising), -1 up, and 2 runs it down fast with a red warning lamp blinking (the cage slipping).
clip() {
    local out="$1" size="$2" direction="$3"
    local w="${size%x*}" h="${size#*x}"
    local speed="$((h / 2))" lamp=""
    [ "$direction" = 2 ] && speed="$((h * 2))" &&
        lamp=",drawbox=x=2:y=2:w=$((w / 8)):h=$((h / 8)):color=red:t=fill:enable='lt(mod(t,0.5),0.25)'"
    [ "$direction" = -1 ] && speed="-$speed"
    local graph="color=c=0x203850:s=${size}:r=12:d=3[bg];"
    graph+="color=c=0xb08040:s=${w}x$((h / 6)):r=12:d=3[beam];"
    graph+="[bg][beam]overlay=x=0:y='mod($speed*t,$h)'$lamp,format=yuv420p"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 36 -g 12 -c:v libtheora -q:v 5 \
        -fflags +bitexact -flags:v +bitexact "$video/$out.ogv"
}
# gauge OUT FROM TO SECONDS [LAMP]: the button panel's gauge of where the cage stands, drawn at
# the size it is shown (120 x 280): the shaft's rail with a mark at each stop (the gallery at
# the top, the lamp room in the middle, the cellar at the bottom) and a bright cage riding from
# row FROM to row TO in SECONDS, then resting there, so the clip's last picture, which stays
# shown, tells where the cage is. Pale gold on a deep navy, well apart in lightness. LAMP adds
# the slip's blinking red warning lamp.
gauge() {
    local out="$1" from="$2" to="$3" seconds="$4" lamp="${5:-}"
    local graph="color=c=0x0c1a2e:s=120x280:r=12:d=3,"
    graph+="drawbox=x=57:y=10:w=6:h=260:color=0x56606e:t=fill,"
    local stop
    for stop in 29 139 249; do
        graph+="drawbox=x=22:y=$stop:w=76:h=3:color=0x56606e:t=fill,"
    done
    graph+="format=rgb24[bg];"
    graph+="color=c=0xffd84a:s=56x24:r=12:d=3[cage];"
    graph+="[bg][cage]overlay=x=32:y='$from+($to-$from)*min(t/$seconds\\,1)'"
    [ -n "$lamp" ] &&
        graph+=",drawbox=x=6:y=6:w=20:h=16:color=red:t=fill:enable='lt(mod(t,0.5),0.25)'"
    graph+=",format=yuv420p"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 36 -g 12 -c:v libtheora -q:v 8 \
        -fflags +bitexact -flags:v +bitexact "$video/$out.ogv"
}
clip lift_up 64x48 1
clip lift_down 64x48 -1
clip lift_hell 64x48 2
# Up from the lamp room to the gallery; down until the slip half way, then the fall to the
# cellar.
gauge lift_up_mini 128 18 2.5
gauge lift_down_mini 128 183 1.2
gauge lift_hell_mini 183 238 0.5 lamp

# The ride: a low motor hum with chain rattle, rising or falling; the slip: a screech and a
# thud.
sox -q -n "$tmp/up.wav" synth 3 sawtooth 60-90 synth 3 whitenoise mix tremolo 14 40 \
    lowpass 900 vol 0.35 fade 0.2 3 0.4
snd "$sounds/07_Lift_podnimaetsya.ogg" "$tmp/up.wav"
sox -q -n "$tmp/down.wav" synth 3 sawtooth 90-60 synth 3 whitenoise mix tremolo 14 40 \
    lowpass 900 vol 0.35 fade 0.2 3 0.4
snd "$sounds/07_Lift_opuskaetsya.ogg" "$tmp/down.wav"
sox -q -n "$tmp/slip.wav" synth 1.5 sine 1800-900 synth 1.5 whitenoise mix highpass 600 \
    vol 0.3 fade 0 1.5 0.3
sox -q -n "$tmp/thud.wav" synth 0.4 sine 55 vol 0.6 fade 0 0.4 0.3
sox -q "$tmp/slip.wav" "$tmp/thud.wav" "$tmp/hell.wav"
snd "$sounds/07_Lift_lomaetsya.ogg" "$tmp/hell.wav"
