#!/usr/bin/env bash
# Prints length, peak and RMS level (sox stats) of every generated clip, one line each.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
printf '%-40s %8s %8s %8s\n' clip seconds "peak dB" "RMS dB"
for f in "$root"/assets/AssetBundle/* "$root"/assets/Sounds/*; do
  stats="$(sox "$f" -n stats 2>&1)"
  pk="$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")"
  rms="$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")"
  len="$(awk '/^Length s/ {print $3}' <<<"$stats")"
  printf '%-40s %8.2f %8s %8s\n' "$(basename "$f")" "$len" "$pk" "$rms"
done
