#!/usr/bin/env bash
# Whole games through the real scenes with suspensions at random moments and the program restarted
# between suspension and resumption, checked against the same games played straight through:
# every resumed game must continue exactly (koikoi-sim verify-resumes), every frame's card invariant
# and every board at rest must hold (--check), and no run of the program may fail.
#
# Usage: reliability_run.sh KOIKOI KOIKOI_SIM [GAMES]   (KOIKOI_RELIABILITY_GAMES overrides GAMES)
# The games are drawn at 1/10 s per frame and every 30th frame only: the course of a game does not
# depend on either, and the run takes minutes instead of an hour.
set -euo pipefail
koikoi=$1
sim=$2
games=${KOIKOI_RELIABILITY_GAMES:-${3:-20}}
work=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-reliability.XXXXXX")
straight=
trap '[ -n "$straight" ] && kill "$straight" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

start_time=1700000000
common=(--headless --fixed-dt 0.1 --draw-every 30 --renderer software --size 1280x720
        --autoplay --check --always-resume --autoplay-seed 11)

fail() {
    echo "reliability run: $*" >&2
    for f in "$work"/*.out; do [ -f "$f" ] && { echo "--- $(basename "$f")" >&2; tail -n 15 "$f" >&2; }; done
    exit 1
}

# The reference: the same games in one run of the program, never suspended (in the background).
"$koikoi" "${common[@]}" --games "$games" --game-time "$start_time" --data-dir "$work/straight" \
    --actions "$work/straight.jsonl" >"$work/straight.out" 2>&1 &
straight=$!

count() { cat "$work"/run-*.jsonl 2>/dev/null | grep -c "$1" || true; }

run=0
finished=0
started=0
while ((finished < games)); do
    run=$((run + 1))
    ((run <= 50 * games)) || fail "no end after $run runs of the program"
    # 1 to 3 suspensions per run of the program: the earlier ones are resumed at once from the title,
    # after the last one the program quits and the next run resumes the game.
    if ! "$koikoi" "${common[@]}" --games $((games - finished)) --game-time $((start_time + started)) \
        --suspend 3 --quit-after-suspensions $((1 + run % 3)) --data-dir "$work/resumed" \
        --actions "$work/run-$(printf %04d $run).jsonl" >"$work/run.out" 2>&1; then
        cp "$work/run.out" "$work/failed-run-$run.out"
        fail "run $run of the program failed"
    fi
    finished=$(count '^{"Kind":"ShowGameOver"')
    started=$(count '^{"Prelude":true,"NewGame":')
done
wait "$straight" || { straight=; fail "the straight run failed"; }
straight=
echo "$games games: $run runs of the program, $(count '^{"Prelude":true,"Resume":') resumes"
"$sim" verify-resumes --straight "$work/straight.jsonl" "$work"/run-*.jsonl || fail "a resumed game left its course"
