#!/usr/bin/env bash
# Writes the keeper's cottage's clips (Data/Video/): the hearth's fire, and the window's sky and
# vent fan in daylight and in the dark; and its sounds (DataLoc/Sounds/): the storm's thunder
# and the headland's wind. The clips are small and short (ffmpeg colour sources and boxes), the
# sounds synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"
video="$root/Data/Video"
mkdir -p "$video"

# clip OUT SIZE BACK BOX SPEED: a box of colour BOX moving over BACK, 12 frames a second, 2
# seconds; the box rises with SPEED pixels a second (a flame's tongue, a fan's blade).
clip() {
    local out="$1" size="$2" back="$3" box="$4" speed="$5"
    local w="${size%x*}" h="${size#*x}"
    local graph="color=c=$back:s=${size}:r=12:d=2[bg];"
    graph+="color=c=$box:s=$((w / 3))x$((h / 4)):r=12:d=2[box];"
    graph+="[bg][box]overlay=x=$((w / 3)):y='$h-mod($speed*t,$h)',format=yuv420p"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 24 -g 12 -c:v libtheora -q:v 5 \
        -fflags +bitexact -flags:v +bitexact "$video/$out.ogv"
}
# flames OUT W H: the hearth's fire, tongues of flame over the embers' dark red, yellow at their
# roots and red at their tips, their heights swaying with two waves along the hearth and
# lowest at its sides; 12 frames a second, 2 seconds.
flames() {
    local out="$1" w="$2" h="$3"
    local top="max(0.001,$h*(0.62+0.2*sin(X*0.55+T*9)+0.14*sin(X*1.7-T*13))*(1-pow((X-$w/2)/($w/2),2)))"
    local f="st(0,($h-Y)/$top)"
    local graph="color=c=black:s=${w}x${h}:r=12:d=2,format=rgb24,"
    graph+="geq=r='$f;if(lt(ld(0),1),255,64)':g='$f;if(lt(ld(0),1),50+200*(1-ld(0)),24)'"
    graph+=":b='$f;if(lt(ld(0),1),90*pow(1-ld(0),3),8)',format=yuv420p"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 24 -g 12 -c:v libtheora -q:v 5 \
        -fflags +bitexact -flags:v +bitexact "$video/$out.ogv"
}
flames cottage_fire 48 36
clip cottage_light 48x32 0x90b8e0 0xf0f0f0 10
clip cottage_fan_light 48x32 0xa0a890 0x707060 60
clip cottage_dark 48x32 0x101830 0x303850 10
clip cottage_fan_dark 48x32 0x202020 0x101010 60

# The storm's thunder: a crack and a long low roll; the headland's wind: filtered noise.
sox -q -n "$tmp/crack.wav" synth 0.2 whitenoise vol 0.5 fade 0 0.2 0.15
sox -q -n "$tmp/roll.wav" synth 2.5 brownnoise lowpass 200 vol 0.8 fade 0.05 2.5 1.5
sox -q "$tmp/crack.wav" "$tmp/roll.wav" "$tmp/thunder.wav"
snd "$sounds/04_Grom.ogg" "$tmp/thunder.wav"
sox -q -n "$tmp/wind.wav" synth 4 pinknoise bandpass 500 300 tremolo 0.4 60 vol 0.5 \
    fade 0.5 4 0.5
snd "$sounds/35_Veter.ogg" "$tmp/wind.wav"
