#!/usr/bin/env bash
# Writes the eight tracks of the extras' music page (DataLoc/Sounds/Music/Music_Track_N.ogg):
# short tunes of plucked notes over a drone, each in its own key and pace. Their lengths in
# whole seconds are the MTrackDuration values of Data/Interface/ExtrasMenuExt.xml.
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"
music="$sounds/Music"
mkdir -p "$music"

tunes=(
    "A3 C4 E4 A4 G4 E4 D4 C4"
    "D4 F4 A4 D5 C5 A4 G4 F4"
    "G3 B3 D4 G4 F#4 D4 B3 A3"
    "E4 G4 B4 E5 D5 B4 A4 G4"
    "C4 E4 G4 C5 B4 G4 F4 E4"
    "F3 A3 C4 F4 E4 C4 Bb3 A3"
    "B3 D4 F#4 B4 A4 F#4 E4 D4"
    "A3 E4 A4 C5 B4 A4 E4 C4"
)
drones=(A2 D3 G2 E3 C3 F2 B2 A2)
beats=(0.5 0.4 0.6 0.45 0.5 0.55 0.4 0.6)
lengths=(12 13 14 12 15 13 12 16)
for t in "${!tunes[@]}"; do
    read -r -a notes <<< "${tunes[$t]}"
    parts=()
    for i in "${!notes[@]}"; do
        sox -q -n "$tmp/n$i.wav" synth "${beats[$t]}" pluck "${notes[$i]}" fade 0 "${beats[$t]}" 0.2 vol 0.6
        parts+=("$tmp/n$i.wav")
    done
    sox -q "${parts[@]}" "$tmp/phrase.wav"
    len=${lengths[$t]}
    # The phrase repeated to the track's length, over a drone that swells in and out.
    sox -q "$tmp/phrase.wav" "$tmp/tune.wav" repeat 6 trim 0 "$len"
    sox -q -n "$tmp/drone.wav" synth "$len" sine "${drones[$t]}" fade q 1 "$len" 1.5 vol 0.2
    snd "$music/Music_Track_$((t + 1)).ogg" -m "$tmp/tune.wav" "$tmp/drone.wav"
done
