#!/bin/sh
# A whole game played through the controller path alone: a script of pad events (the virtual pad
# arrives as a real controller's device events) starts a game from the title, moves over the hand
# with the d-pad and the stick, plays and confirms with A, opens and closes the menu with Start,
# and goes on until the game is over; the stored records then count a finished game. A fixed start
# time deals the same games every run: the pad's walk sometimes opens the menu and suspends, so some
# deals take longer than the frames given (this one ends by frame 14000).
set -u
koikoi="$1"
sim="$2"
dir=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-pad-XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

frames=24000
awk -v frames="$frames" 'BEGIN {
    # Play, then the endless run (the mode panel opens with the focus on it).
    print 200, "pad a"
    print 400, "pad a"
    # In the game: now and then a move over the hand (or the two buttons of the koi-koi question), and the
    # menu opened and closed with Start; A every half second.
    for (f = 700; f < frames; f += 30) {
        if (f % 600 == 100) { print f, "stick 0.9 0.1"; print f + 6, "stick 0 0"; print f + 12, "pad dpleft" }
        else if (f % 300 == 10) { print f, "pad dpleft"; print f + 6, "pad dpright" }
        else if (f % 900 == 400) print f, "pad start"
        else if (f % 900 == 430) print f, "pad start"
        print f + 20, "pad a"
    }
}' >"$dir/script"
SDL_AUDIODRIVER=dummy "$koikoi" --headless --fixed-dt 0.0166667 --renderer software --draw-every 50 \
    --data-dir "$dir/data" --game-time 10000 --frames "$frames" --script "$dir/script" >"$dir/log" 2>&1 || {
    tail -20 "$dir/log"
    fail "the run failed"
}
grep -q "Controller connected: koikoi script pad" "$dir/log" || fail "the script's pad did not connect"
played=$("$sim" dump-save --data-dir "$dir/data" | sed -n 's/.*"playCount": \([0-9]*\).*/\1/p' | head -n 1)
[ "${played:-0}" -ge 1 ] || fail "no game was finished with the pad (playCount ${played:-none})"
echo ok
