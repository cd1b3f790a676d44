#!/usr/bin/env bash
# Renders a spectrogram of every generated clip (titled, 0-80 dB) and tiles them into one PNG.
#   tools/sound/contact_sheet.sh [OUT.png]     (default /tmp/sound_contact.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-/tmp/sound_contact.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
i=0
for f in "$root"/assets/AssetBundle/* "$root"/assets/Sounds/*; do
  name="$(basename "${f%.*}")"
  i=$((i + 1))
  png="$work/$(printf '%03d' "$i").png"
  opts=(-x 360 -y 129 -z 80 -r -t "$name")
  case "$f" in *.ogg) sox "$f" -n remix - trim 0 12 spectrogram "${opts[@]}" -o "$png" ;;
               *) sox "$f" -n remix - spectrogram "${opts[@]}" -o "$png" ;; esac
  convert "$png" -gravity north -background '#1a1a1a' -fill '#f3ead8' -splice 0x16 \
    -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 12 -annotate +0+1 "$name" "$png"
done
montage "$work"/*.png -tile 6x -geometry +4+4 -background '#1f2a44' "$out"
echo "$out"
