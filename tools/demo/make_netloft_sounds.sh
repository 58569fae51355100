#!/usr/bin/env bash
# Writes the sounds of the demo's net loft puzzles (DataLoc/Sounds/): a tile clicked and the
# chain's light going out; the nail caught by the magnet; a plane taken, let go, stopped at
# its stop and its ruby lighting up; a memory tile turned, tiles turning back and a pair
# fixed. Synthesised with sox. Run from anywhere.
set -euo pipefail

source "$(dirname "$0")/sound_common.sh"

# The tile floor: a wooden tap, and a falling hiss as the chain goes dark.
sox -q -n "$tmp/tap.wav" synth 0.1 pluck C4 vol 0.5 lowpass 2500 fade 0 0.1 0.06
snd "$sounds/10_Klikaem_po_fishke.ogg" "$tmp/tap.wav"
sox -q -n "$tmp/out.wav" synth 0.5 sine 700:200 vol 0.25 fade 0.02 0.5 0.3
snd "$sounds/10_Snimaetsya_podsvetka.ogg" "$tmp/out.wav"
# The magnet: a metal clink.
sox -q -n "$tmp/clink.wav" synth 0.25 square 2400 vol 0.2 lowpass 5000 fade 0 0.25 0.2
snd "$sounds/14_K_magnitu_chto-to_prikleilos.ogg" "$tmp/clink.wav"
# The planes: a soft grip, a soft release, a dull knock on a stop, a rising chime.
sox -q -n "$tmp/grip.wav" synth 0.12 brownnoise vol 0.3 lowpass 1500 fade 0.01 0.12 0.06
snd "$sounds/26_Beremsya_za_samoletik.ogg" "$tmp/grip.wav"
sox -q -n "$tmp/release.wav" synth 0.1 brownnoise vol 0.25 lowpass 1100 fade 0 0.1 0.07
snd "$sounds/26_Otpuskaem_samoletik.ogg" "$tmp/release.wav"
sox -q -n "$tmp/knock.wav" synth 0.15 pluck A1 vol 0.6 lowpass 700 fade 0 0.15 0.1
snd "$sounds/26_Camoletiki_uperlis.ogg" "$tmp/knock.wav"
sox -q -n "$tmp/chime.wav" synth 0.4 sine 900:1400 vol 0.2 fade 0.02 0.4 0.25
snd "$sounds/26_Zagorelsya_kristall.ogg" "$tmp/chime.wav"
# The memory tiles: a flip, a double flip back, a bright pair of notes.
sox -q -n "$tmp/flip.wav" synth 0.15 pinknoise vol 0.3 highpass 800 fade 0.01 0.15 0.1
snd "$sounds/24_Perevorachivaem_figurku.ogg" "$tmp/flip.wav"
sox -q -n "$tmp/back.wav" synth 0.3 pinknoise vol 0.3 highpass 600 tremolo 8 80 fade 0.01 0.3 0.15
snd "$sounds/24_Figurki_pryachutsya.ogg" "$tmp/back.wav"
sox -q -n "$tmp/pair.wav" synth 0.5 sine 880 sine 1320 vol 0.2 fade 0.02 0.5 0.3
snd "$sounds/24_Figurki_zafiksirovalis.ogg" "$tmp/pair.wav"
