#!/usr/bin/env bash
# The game's footprint in a real window: CPU (in cores) over a stretch of seconds at a screen, and the
# peak resident memory (VmHWM) of the process. Runs under Xvfb with Mesa's software OpenGL, as on a
# machine without a graphics card.
#
#   bench/footprint/footprint.sh idle [SECONDS]      # the title, untouched, after it has settled
#   bench/footprint/footprint.sh autoplay [GAMES]    # whole auto-played games in real time
#   bench/footprint/footprint.sh round [SECONDS]     # an auto-played game, CPU over its first rounds
#
# Environment: KOIKOI (the program, default build/dev/src/app/koikoi/koikoi), KOIKOI_ARGS (more
# options, e.g. "--renderer software" or "--draw-unchanged"), SETTLE (seconds before measuring,
# default 6), SDL_AUDIODRIVER (default dummy: the sounds are loaded and mixed as with a sound card),
# BREAKDOWN=1 (autoplay: what the largest resident sample is made of, from /proc/PID/smaps: the
# heap, anonymous mappings and the largest mapped files).
set -euo pipefail

mode=${1:-idle}
arg=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
koikoi=${KOIKOI:-$root/build/dev/src/app/koikoi/koikoi}
settle=${SETTLE:-6}
data=$(mktemp -d)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
trap 'rm -rf "$data"' EXIT

# utime + stime of a process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

breakdown() {  # resident kB of an smaps file by mapping: [heap], [anon] (all unnamed), each file
    awk '/^[0-9a-f]+-[0-9a-f]+ / { file = (NF >= 6 && $6 ~ /^\//); next }
         /^Rss:/ { t += $2; if (file) f += $2 }
         END { printf "largest resident sample %d MB (mapped files %.1f MB, the rest %.1f MB):\n",
                      t / 1024, f / 1024, (t - f) / 1024 }' "$1"
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
         /^Rss:/ { rss[name] += $2 }
         END { for (k in rss) if (rss[k] >= 1024) printf "  %7.1f MB  %s\n", rss[k] / 1024, k }' "$1" |
        sort -rn | head -12
}

run() {  # run the game inside Xvfb; prints the pid file's pid once it runs
    xvfb-run -a -s "-screen 0 1920x1080x24" "$koikoi" --data-dir "$data" ${KOIKOI_ARGS:-} "$@" \
        >"$data/out.log" 2>&1 &
    echo $! >"$data/wrapper.pid"
}

game_pid() {  # the koikoi process under xvfb-run
    for _ in $(seq 100); do
        local p
        p=$(pgrep -n -f "^$koikoi --data-dir $data" || true)
        [ -n "$p" ] && { echo "$p"; return; }
        sleep 0.1
    done
    echo "koikoi did not start" >&2
    exit 1
}

cpu_over() {  # cores used by pid $1 over $2 seconds
    local a b
    a=$(ticks "$1")
    sleep "$2"
    b=$(ticks "$1")
    awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.3f", (b - a) / hz / s}'
}

case "$mode" in
    idle | round)
        seconds=${arg:-10}
        if [ "$mode" = idle ]; then run; else run --autoplay --games 1; fi
        pid=$(game_pid)
        sleep "$settle"
        cores=$(cpu_over "$pid" "$seconds")
        echo "$mode: $cores cores over ${seconds} s (after ${settle} s), VmHWM $(( $(hwm "$pid") / 1024 )) MB"
        kill "$pid" 2>/dev/null || true
        wait "$(cat "$data/wrapper.pid")" 2>/dev/null || true
        ;;
    autoplay)
        games=${arg:-1}
        run --autoplay --games "$games"
        pid=$(game_pid)
        peak=0
        start=$(date +%s)
        t0=$(ticks "$pid")
        last=$t0
        top=0
        while kill -0 "$pid" 2>/dev/null; do
            h=$(hwm "$pid")
            [ "${h:-0}" -gt "$peak" ] && peak=$h
            if [ -n "${BREAKDOWN:-}" ]; then
                r=$(rss "$pid")
                [ "${r:-0}" -gt "$top" ] && cp "/proc/$pid/smaps" "$data/smaps" 2>/dev/null && top=$r
            fi
            t=$(ticks "$pid")
            [ "${t:-0}" -gt 0 ] && last=$t
            sleep 0.5
        done
        wait "$(cat "$data/wrapper.pid")" 2>/dev/null || true
        secs=$(( $(date +%s) - start ))
        awk -v a="$t0" -v b="$last" -v hz="$hz" -v s="$secs" -v g="$games" -v p="$peak" 'BEGIN {
            printf "autoplay: %d game(s) in %d s, %.3f cores on average, peak VmHWM %d MB\n",
                   g, s, (b - a) / hz / (s > 0 ? s : 1), p / 1024 }'
        [ -n "${BREAKDOWN:-}" ] && [ -s "$data/smaps" ] && breakdown "$data/smaps"
        ;;
    *)
        echo "usage: $0 idle|round|autoplay [SECONDS|GAMES]" >&2
        exit 2
        ;;
esac
