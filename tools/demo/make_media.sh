#!/usr/bin/env bash
# Writes the demo's synthesised sounds (DataLoc/Sounds/) and its clips (Data/Video/).
# Everything is generated: sox tones and noise, ffmpeg colour sources and boxes.
# Run from anywhere: tools/demo/make_media.sh. Needs sox (with Ogg) and ffmpeg.
#
# The tests' copy of the demo clip (tests/fixtures/numbered/) carries its frame number as six
# boxes along the top (white = bit set, bit 0 on the left), so tests can tell which frame a
# decoder shows; the demo's own clip, which players see, has no marks.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
sounds="$root/DataLoc/Sounds"
video="$root/Data/Video"
numbered="$root/tests/fixtures/numbered"
mkdir -p "$sounds" "$video" "$numbered"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# snd OUT INPUT... -- EFFECT...: mono, low rate, lowest Vorbis quality (for .ogg), so the
# demo's sounds stay a few kilobytes each.
snd() {
    local out="$1" inputs=()
    shift
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do inputs+=("$1"); shift; done
    [ "$#" -gt 0 ] && shift
    local quality=()
    [[ "$out" == *.ogg ]] && quality=(-C -1)
    sox -q "${inputs[@]}" -r 22050 -c 1 "${quality[@]}" "$out" "$@"
}

# A short melody: plucked notes, twice round, for the streamed music.
notes=(C4 E4 G4 E4 A4 G4 E4 D4 C4 E4 G4 C5 B4 G4 E4 C4)
parts=()
for i in "${!notes[@]}"; do
    snd "$tmp/n$i.wav" -n -- synth 0.35 pluck "${notes[$i]}" fade 0 0.35 0.1
    parts+=("$tmp/n$i.wav")
done
snd "$sounds/demo_theme.ogg" "${parts[@]}" -- vol 0.7

# The intro's swell, played with the main-menu clip.
snd "$sounds/demo_intro_swell.ogg" -n -- synth 4 sine 220-440 synth 4 sine mix 110-220 \
    fade q 0.8 4 1.2 vol 0.5
# Ambience beds: low wind, a hiss, and chains that clink now and then.
snd "$sounds/demo_noise_bed.ogg" -n -- synth 3 pinknoise lowpass 600 vol 0.25 fade q 0.2 3 0.2
snd "$tmp/clink.wav" -n -- synth 0.12 pluck A6 fade 0 0.12 0.08
snd "$tmp/gap.wav" -n -- trim 0 0.9
snd "$sounds/demo_chains.ogg" "$tmp/clink.wav" "$tmp/gap.wav" "$tmp/clink.wav" "$tmp/gap.wav" \
    -- vol 0.5
# Interface: a window closing, a hint ready, a hint appearing and closing.
snd "$sounds/demo_close.ogg" -n -- synth 0.25 sine 660-330 fade q 0 0.25 0.1 vol 0.6
snd "$sounds/demo_hint_ready.ogg" -n -- synth 0.15 sine 880 : synth 0.25 sine 1320 \
    fade q 0 0.25 0.1 vol 0.6
snd "$sounds/demo_hint_appear.ogg" -n -- synth 0.3 sine 440-880 fade q 0.05 0.3 0.15 vol 0.5
snd "$sounds/demo_hint_close.ogg" -n -- synth 0.2 sine 880-440 fade q 0 0.2 0.12 vol 0.5
# Items: one landing in the strip, one taken onto the cursor, five chimes of receiving one.
snd "$sounds/demo_item_land.ogg" -n -- synth 0.18 pluck E5 fade 0 0.18 0.1 vol 0.6
snd "$sounds/demo_item_take.ogg" -n -- synth 0.12 sine 520-780 fade q 0 0.12 0.06 vol 0.5
receive=(C5 D5 E5 G5 A5)
for i in "${!receive[@]}"; do
    snd "$sounds/demo_item_get_$((i + 1)).ogg" -n -- synth 0.4 pluck "${receive[$i]}" \
        synth 0.4 pluck mix "${receive[$i]}" fade 0 0.4 0.2 vol 0.6
done
# The scroll window: a rising rustle as a scroll opens, a falling one as it flies off.
snd "$sounds/demo_scroll_open.ogg" -n -- synth 0.4 brownnoise synth 0.4 sine mix 300-600 \
    fade q 0.05 0.4 0.15 vol 0.4
snd "$sounds/demo_scroll_close.ogg" -n -- synth 0.35 brownnoise synth 0.35 sine mix 600-300 \
    fade q 0 0.35 0.15 vol 0.4
# The game panel: a hint flying out, the panel sliding open and shut, the collection
# window swinging in and out with its plate, the diary opening and closing.
snd "$sounds/demo_hint_fly.ogg" -n -- synth 0.5 sine 660-1760 synth 0.5 sine mix 990-2640 \
    fade q 0.02 0.5 0.3 vol 0.4
snd "$sounds/demo_panel_open.ogg" -n -- synth 0.2 brownnoise synth 0.2 sine mix 200-320 \
    fade q 0.02 0.2 0.1 vol 0.3
snd "$sounds/demo_panel_close.ogg" -n -- synth 0.2 brownnoise synth 0.2 sine mix 320-200 \
    fade q 0.02 0.2 0.1 vol 0.3
snd "$sounds/demo_collection_open.ogg" -n -- synth 0.35 sine 392-587 fade q 0.02 0.35 0.15 vol 0.4
snd "$sounds/demo_collection_close.ogg" -n -- synth 0.35 sine 587-392 fade q 0 0.35 0.15 vol 0.4
snd "$sounds/demo_plate.ogg" -n -- synth 0.3 pluck G5 synth 0.3 pluck mix D6 fade 0 0.3 0.2 vol 0.5
snd "$sounds/demo_diary_open.ogg" -n -- synth 0.45 pinknoise synth 0.45 sine mix 250-500 \
    fade q 0.05 0.45 0.2 vol 0.35
snd "$sounds/demo_diary_close.ogg" -n -- synth 0.4 pinknoise synth 0.4 sine mix 500-250 \
    fade q 0 0.4 0.2 vol 0.35
# The harbour master's two voice lines: a low murmur shaped like speech.
snd "$sounds/demo_voice_1.ogg" -n -- synth 2.4 sine 140 synth 2.4 sine mix 150 tremolo 5 60 \
    fade q 0.1 2.4 0.3 vol 0.4
snd "$sounds/demo_voice_2.ogg" -n -- synth 3.0 sine 130 synth 3.0 sine mix 145 tremolo 4 60 \
    fade q 0.1 3.0 0.4 vol 0.4
# The demo clip's own sound: a soft chord as long as the clip.
snd "$sounds/demo_clip_hum.ogg" -n -- synth 4 sine 196 sine 247 sine 294 fade q 0.3 4 0.5 vol 0.3

# The clips: 160 x 120, 12 frames a second, 4 seconds (48 frames), a keyframe every second.
# The dusk clip is a lantern-coloured box drifting across a dusk gradient under a dark top bar
# (the cut-scene tests play it; the cut-scenes have films of their own, make_films.py); in the
# tests' copy the bar holds the frame number. The wharf's own clip is the net
# shed's window at night: somebody inside carries a lantern past its cross bars.
bits=""
for b in 0 1 2 3 4 5; do
    bits+=",drawbox=x=$((4 + b * 26)):y=2:w=22:h=14:color=white:t=fill"
    bits+=":enable='eq(mod(floor(n/$((1 << b))),2),1)'"
done
encode() {
    local graph="$1" out="$2"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 48 -g 12 -c:v libtheora -q:v 7 \
        -fflags +bitexact -flags:v +bitexact "$out.ogv"
    ffmpeg -v error -y -filter_complex "$graph" -frames:v 48 -g 12 -c:v libvpx -b:v 200k \
        -crf 10 -fflags +bitexact -flags:v +bitexact "$out.webm"
}
dusk() {
    local marks="$1"
    local graph="color=c=0x1a2840:s=160x120:r=12:d=4[bg];"
    graph+="color=c=0xe8a030:s=28x36:r=12:d=4[lamp];"
    graph+="[bg]drawbox=x=0:y=80:w=160:h=40:color=0x2a3a30:t=fill,"
    graph+="drawbox=x=0:y=0:w=160:h=18:color=black:t=fill[scene];"
    graph+="[scene][lamp]overlay=x='10+28*t':y='40+6*sin(t*3)'$marks,format=yuv420p"
    echo "$graph"
}
encode "$(dusk "")" "$video/demo_lantern"
encode "$(dusk "$bits")" "$numbered/demo_lantern"
window="color=c=0x2c1c10:s=160x120:r=12:d=4[room];"
window+="color=c=0x6a4420:s=64x84:r=12:d=4[halo];"
window+="color=c=0xffd070:s=22x28:r=12:d=4[lamp];"
window+="[room][halo]overlay=x='-40+40*t':y='18+4*sin(t*3)'[lit];"
window+="[lit][lamp]overlay=x='-19+40*t':y='46+4*sin(t*3)',"
window+="drawbox=x=76:y=0:w=8:h=120:color=0x1e140a:t=fill,"
window+="drawbox=x=0:y=56:w=160:h=8:color=0x1e140a:t=fill,"
window+="drawbox=x=0:y=0:w=160:h=120:color=0x1e140a:t=6,format=yuv420p"
encode "$window" "$video/wharf_window"

# The main menu's intro: a clip and its sound, both as long as the intro (11.7 s). The clip
# is small (the menu stretches it to its 1280 x 960 quad): dusk brightening over the wharf.
snd "$sounds/demo_mm_intro.ogg" -n -- synth 11.7 sine 110-220 synth 11.7 sine mix 165-330 \
    fade q 1 11.7 1.5 vol 0.4
mm="color=c=0x101828:s=128x96:r=10:d=11.7[bg];color=c=0xe8a030:s=16x20:r=10:d=11.7[lamp];"
mm+="[bg]drawbox=x=0:y=64:w=128:h=32:color=0x2a3a30:t=fill[scene];"
mm+="[scene][lamp]overlay=x='8+8*t':y=20,format=yuv420p"
ffmpeg -v error -y -filter_complex "$mm" -frames:v 117 -g 20 -c:v libtheora -q:v 5 \
    -fflags +bitexact -flags:v +bitexact "$video/V_MM.ogv"

ls -l "$sounds" "$video"
