# Sourced by the demo's sound scripts: the repository root, the sounds folder, a scratch
# folder removed on exit, and `snd`, which writes a sound the way every demo sound is kept.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
sounds="$root/DataLoc/Sounds"
mkdir -p "$sounds"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Mono, low rate, lowest Vorbis quality: a few kilobytes each.
snd() {
    local out="$1"
    shift
    sox -q "$@" -r 22050 -c 1 -C -1 "$out"
}
