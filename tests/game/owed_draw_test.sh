#!/bin/sh
# The print a finished game earns survives a quit between the game over and the draw's recording: the
# auto-played game is quit 5 s after its game over (before the print is recorded), the stored game
# owes the draw, the next start gives it, and the start after that does not give it again.
set -u
koikoi="$1"
sim="$2"
dir=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-owed-XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { SDL_AUDIODRIVER=dummy "$koikoi" --headless --fixed-dt 0.0166667 --renderer software --draw-every 20 \
    --data-dir "$dir/data" "$@" >"$dir/log" 2>&1; }
game="--autoplay --games 1 --autoplay-seed 31 --game-time 1735000000"
# The endless game's (temp4, listed first: the classic record's stored round has one too).
owed() { "$sim" dump-save --data-dir "$dir/data" | sed -n 's/.*"owedGachaRank": \([0-9]*\).*/\1/p' | head -n 1; }
# Prints owned, over all ranks (entries of the rank arrays that are not 0).
prints() {
    "$sim" dump-save --data-dir "$dir/data" |
        awk '/"rank[SAB]": \[/{on=1; next} on && /\]/{on=0} on && $1 != "0," && $1 != "0" {n++} END{print n+0}'
}

# Where the game over comes in this build: a first run plays the game through.
run $game || fail "the straight game"
over=$(sed -n 's/.*autoplay: moment gameover at frame \([0-9]*\).*/\1/p' "$dir/log" | head -n 1)
[ -n "$over" ] || fail "no game over in the straight game"
rm -rf "$dir/data"

echo "$((over + 300)) quit" >"$dir/script"
run $game --script "$dir/script"
[ "$(prints)" = 0 ] || fail "the print was recorded before the quit"
[ "$(owed)" -gt 0 ] || fail "the earned draw is not stored as owed"

run --frames 700
[ "$(owed)" = 0 ] || fail "the owed draw was not settled at the next start"
[ "$(prints)" = 1 ] || fail "the next start did not give the owed print"

run --frames 700
[ "$(prints)" = 1 ] || fail "the owed print was given twice"
echo ok
