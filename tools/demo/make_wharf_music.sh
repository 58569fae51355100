#!/usr/bin/env bash
# Writes the wharf chapter's music track and its global ambience (DataLoc/Sounds/): a slow
# night tune and the sea washing along the quay, heard on every back of the wharf.
# Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The night tune: a minor melody of soft plucks over a low drone, twelve notes.
notes=(A3 C4 E4 D4 C4 B3 A3 E4 G4 F4 E4 A3)
parts=()
for i in "${!notes[@]}"; do
    sox -q -n "$tmp/n$i.wav" synth 0.6 pluck "${notes[$i]}" fade 0 0.6 0.25 vol 0.6
    parts+=("$tmp/n$i.wav")
done
sox -q "${parts[@]}" "$tmp/tune.wav"
sox -q -n "$tmp/drone.wav" synth 7.2 sine A2 fade q 0.8 7.2 1.2 vol 0.2
snd "$sounds/mus_wharf_night.ogg" -m "$tmp/tune.wav" "$tmp/drone.wav"

# The sea: brown noise swelling and ebbing like waves along the quay.
sox -q -n "$tmp/sea.wav" synth 4 brownnoise lowpass 500 tremolo 0.5 70 vol 0.4 fade q 0.3 4 0.3
snd "$sounds/wharf_sea.ogg" "$tmp/sea.wav"
