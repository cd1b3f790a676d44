#!/usr/bin/env bash
# Whole games through the real scenes, interrupted and the program restarted again and again, checked
# against the same games played straight through. Every run of the program suspends at random moments
# (3% per turn; after 1 to 3 suspensions it quits at the title), and three runs in four also quit at a
# moment of the game (--quit-at deal, lift, koikoi, result, gameover or draw, 0 to 4 s after it), each
# run at another window size. Checked: every resumed game continues exactly (koikoi-sim
# verify-resumes), every frame's card invariant and every board at rest hold (--check), no run of the
# program fails or freezes, and nothing earned is lost: the lifetime records and the prints of each
# rank in the collection end as after straight play.
# KOIKOI_RELIABILITY_MODE=classic plays classic matches instead (GAMES counts matches; no print draw,
# so the moments leave out `draw`), checked the same way, the classic records in place of the lifetime
# records.
#
# Usage: reliability_run.sh KOIKOI KOIKOI_SIM [GAMES]   (KOIKOI_RELIABILITY_GAMES overrides GAMES;
# KOIKOI_RELIABILITY_MOMENTS="deal lift ..." chooses the moments; KOIKOI_RELIABILITY_OPPONENT=master or
# gentle plays the games against that opponent; KOIKOI_RELIABILITY_MODE=endless or classic;
# KOIKOI_RELIABILITY_KEEP=1 keeps the files)
# The restarted runs last 1/10 s a frame and draw every 30th frame only (the course of a game depends
# on neither); the straight run plays at 1/60 s (at 16:10), so the board and its hint labels pass
# through every in-between place a player's screen shows.
set -euo pipefail
koikoi=$1
sim=$2
games=${KOIKOI_RELIABILITY_GAMES:-${3:-20}}
work=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-reliability.XXXXXX")
straight=
trap '[ -n "$straight" ] && kill -9 "$straight" 2>/dev/null; [ -n "${KOIKOI_RELIABILITY_KEEP:-}" ] || rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

start_time=1700000000
mode=${KOIKOI_RELIABILITY_MODE:-endless}
case $mode in
endless) games_word=games default_moments="deal lift koikoi result gameover draw" ;;
classic) games_word=matches default_moments="deal lift koikoi result gameover" ;;
*) echo "reliability run: KOIKOI_RELIABILITY_MODE must be endless or classic, not '$mode'" >&2; exit 2 ;;
esac
common=(--headless --draw-every 30 --renderer software --autoplay --check --always-resume --autoplay-seed 11
    --mode "$mode")
[ -n "${KOIKOI_RELIABILITY_OPPONENT:-}" ] && common+=(--opponent "$KOIKOI_RELIABILITY_OPPONENT")
sizes=(1280x720 960x720 1680x720 1024x768 1440x900)  # 16:9, 4:3, 21:9, 4:3 small, 16:10
read -r -a moments <<<"${KOIKOI_RELIABILITY_MOMENTS:-$default_moments}"
delays=(0 0.5 1.5 4)
# A run of the program that has not ended after this long has frozen (a frozen game ignores SIGTERM).
run_limit=300

fail() {
    echo "reliability run: $*" >&2
    for f in "$work"/*.out; do [ -f "$f" ] && { echo "--- $(basename "$f")" >&2; tail -n 15 "$f" >&2; }; done
    exit 1
}

# The reference: the same games in one run of the program, never interrupted (in the background).
timeout -s KILL $((run_limit * 2)) "$koikoi" "${common[@]}" --fixed-dt 0.0166667 --size 1440x900 \
    --games "$games" --game-time "$start_time" --data-dir "$work/straight" \
    --actions "$work/straight.jsonl" >"$work/straight.out" 2>&1 &
straight=$!

count() { cat "$work"/run-*.jsonl 2>/dev/null | grep -c "$1" || true; }
# New games that were saved at least once: one left during its first deal was never kept, and the
# next run begins the same game again.
kept_games() {
    awk 'FNR == 1 { open = 0 } /^{"Prelude":true,"NewGame":/ { open = 1; next }
         /^{"Prelude":true,"Resume":/ { open = 0 } open && /^{"Kind":"SaveData"/ { n++; open = 0 }
         END { print n + 0 }' "$work"/run-*.jsonl
}

run=0
finished=0
started=0
quits=()
declare -A quit_of  # run -> the moment it quit at
while ((finished < games)); do
    run=$((run + 1))
    ((run <= 60 * games)) || fail "no end after $run runs of the program"
    size=${sizes[run % ${#sizes[@]}]}
    # 1 to 3 suspensions per run of the program: the earlier ones are resumed at once from the title,
    # after the last one the program quits and the next run resumes the game.
    args=(--suspend 3 --quit-after-suspensions $((1 + run % 3)))
    if ((run % 4 != 0)); then
        k=$((run - run / 4 - 1))  # the how-manieth run that quits at a moment
        args+=(--quit-at "${moments[k % ${#moments[@]}]}:${delays[(k / ${#moments[@]}) % ${#delays[@]}]}")
    fi
    status=0
    timeout -s KILL "$run_limit" "$koikoi" "${common[@]}" --fixed-dt 0.1 --size "$size" \
        --games $((games - finished)) --game-time $((start_time + started)) "${args[@]}" \
        --data-dir "$work/resumed" --actions "$work/run-$(printf %04d $run).jsonl" >"$work/run.out" 2>&1 ||
        status=$?
    if ((status != 0)); then
        cp "$work/run.out" "$work/failed-run-$run.out"
        ((status == 137)) && fail "run $run of the program (${args[*]}, $size) froze: killed after $run_limit s"
        fail "run $run of the program (${args[*]}, $size) failed with status $status"
    fi
    if moment=$(sed -n 's/.*autoplay: quitting at \([a-z]*\) .*/\1/p' "$work/run.out") && [ -n "$moment" ]; then
        quits+=("$moment")
        quit_of[$run]=$moment
    fi
    finished=$(count '^{"Kind":"ShowGameOver"')
    started=$(kept_games)
done
status=0
wait "$straight" || status=$?
straight=
((status == 137)) && fail "the straight run froze: killed after $((run_limit * 2)) s"
((status == 0)) || fail "the straight run failed with status $status"
# The action files mark each new game with its start time: straight play's are one second apart.
starts=$(sed -n 's/^{"Prelude":true,"NewGame":\([0-9]*\)}$/\1/p' "$work/straight.jsonl" | tr '\n' ' ')
[ "$starts" = "$(seq -s ' ' "$start_time" $((start_time + games - 1))) " ] ||
    fail "straight play marks its new $games_word as started at $starts, not $start_time on"

quit_summary=$(for m in "${moments[@]}"; do
    n=0
    for q in "${quits[@]}"; do [ "$q" = "$m" ] && n=$((n + 1)); done
    printf '%s %d, ' "$m" "$n"
done)
echo "$games $games_word: $run runs of the program at ${#sizes[@]} window sizes (${sizes[*]})," \
    "$(count '^{"Prelude":true,"Resume":') resumes; quit at ${quit_summary%, }"
# Runs of the program that began a new game while the last one, already saved, was not over: its game
# over (and the print draw it may have earned) was lost.
lost_game_overs() {
    awk 'FNR == 1 { run = FILENAME; sub(/.*run-0*/, "", run); sub(/\.jsonl$/, "", run) }
         /^{"Prelude":true,"NewGame":/ { if (open && saved) printf "%d ", run; open = 1; saved = 0; next }
         /^{"Kind":"ShowGameOver"/ { open = 0 } /^{"Kind":"SaveData"/ { saved = 1 }' "$work"/run-*.jsonl
}
if ! "$sim" verify-resumes --straight "$work/straight.jsonl" "$work"/run-*.jsonl; then
    lost=$(lost_game_overs)
    [ -z "$lost" ] && fail "a resumed game left its course"
    why=$(for r in $lost; do printf 'run %d after run %d quit at %s; ' "$r" $((r - 1)) "${quit_of[$((r - 1))]:-the title}"; done)
    fail "game over lost: a new game began while the last one was not over (${why%; })"
fi

# Nothing earned is lost: the lifetime records (and the classic ones) as after straight play, and as many
# prints of each rank.
"$sim" dump-save --data-dir "$work/straight" >"$work/straight.save" || fail "dump-save of the straight run failed"
"$sim" dump-save --data-dir "$work/resumed" >"$work/resumed.save" || fail "dump-save of the restarted runs failed"
record() { sed -n "/\"$1\": {/,/\"status\"/p" "$2"; }
prints() {
    record temp5 "$1" | awk '/"rank[SAB]": \[/ { r = substr($1, 6, 1); on = 1; next }
        on && /\]/ { on = 0 } on { v = $1; sub(/,$/, "", v); if (v != "0" && v != "false") n[r]++ }
        END { printf "S %d, A %d, B %d", n["S"], n["A"], n["B"] }'
}
# The classic records: the tallies by length on, like temp3 the records alone (what stands before them is
# the last match as stored, whose course verify-resumes has compared).
lifetime_records() { record temp3 "$1"; }
classic_records() { record temp6 "$1" | sed -n '/"byLength": \[/,/"lastMode"/p'; }
same_records() {  # WHAT EXTRACT: what EXTRACT prints of both saves is the same
    diff <("$2" "$work/straight.save") <("$2" "$work/resumed.save") >"$work/records.diff" && return
    cat "$work/records.diff" >&2
    fail "the $1 records differ from straight play (above: < straight, > restarted)"
}
same_records lifetime lifetime_records
same_records classic classic_records
[ "$(prints "$work/straight.save")" = "$(prints "$work/resumed.save")" ] ||
    fail "prints lost or gained: straight play owns $(prints "$work/straight.save"), the restarted runs $(prints "$work/resumed.save")"
echo "records and prints ($(prints "$work/resumed.save")) as after straight play"
