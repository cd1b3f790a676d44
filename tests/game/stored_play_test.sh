#!/bin/sh
# koikoi-sim play through real storage: with restarts after every second save the actions file equals
# the straight one once the marked prelude lines are removed, the checks pass, and bad input is refused
# with status 2.
set -u
sim="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-sim-XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$sim" play --data-dir "$dir/straight" --games 3 --seed 11 --actions "$dir/straight.jsonl" --check >/dev/null ||
    fail "straight play"
"$sim" play --data-dir "$dir/resumed" --games 3 --seed 11 --actions "$dir/resumed.jsonl" --check \
    --resume-every 2 >/dev/null || fail "resumed play"
grep -q '"Prelude":true,"Resume":1}' "$dir/resumed.jsonl" || fail "no resume is marked"
grep -v '"Prelude":true' "$dir/resumed.jsonl" | cmp -s - "$dir/straight.jsonl" ||
    fail "the actions differ apart from the preludes"

# The fair opponents resume exactly too: the Master's view (with the months it inferred) and the
# opponent itself are stored with the game. A run that lost the stored opponent would resume against
# the Standard one and play other cards.
"$sim" play --data-dir "$dir/standard" --games 2 --seed 21 --actions "$dir/standard.jsonl" >/dev/null ||
    fail "straight play against standard"
for opponent in master gentle; do
    fair="--games 2 --seed 21 --opponent $opponent --master-worlds 200 --master-ms 0 --check"
    "$sim" play --data-dir "$dir/$opponent-straight" $fair --actions "$dir/$opponent-straight.jsonl" >/dev/null ||
        fail "straight play against $opponent"
    "$sim" play --data-dir "$dir/$opponent-resumed" $fair --actions "$dir/$opponent-resumed.jsonl" \
        --resume-every 3 >/dev/null || fail "resumed play against $opponent"
    grep -v '"Prelude":true' "$dir/$opponent-resumed.jsonl" | cmp -s - "$dir/$opponent-straight.jsonl" ||
        fail "against $opponent the actions differ apart from the preludes"
    cmp -s "$dir/$opponent-straight.jsonl" "$dir/standard.jsonl" && fail "--opponent $opponent plays as Standard"
done
"$sim" play --data-dir "$dir/x" --opponent random >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown --opponent is accepted"

# The same directory again: the records go on from what is stored.
"$sim" play --data-dir "$dir/straight" --games 2 --seed 100 --check --json | grep -q '"playCount":5' ||
    fail "the second run does not continue the records"

"$sim" play --resume-every 2 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--resume-every without --data-dir is accepted"
"$sim" play --data-dir "$dir/straight" --resume-every x >/dev/null 2>&1
[ $? -eq 2 ] || fail "a malformed --resume-every is accepted"
mkdir -p "$dir/damaged"
printf 'not a database' >"$dir/damaged/preferences.sqlite3"
"$sim" play --data-dir "$dir/damaged" >/dev/null 2>&1
[ $? -eq 0 ] || fail "a damaged database is not moved aside for a fresh one"
[ "$(cat "$dir"/damaged/preferences.sqlite3.damaged-*)" = "not a database" ] || fail "the damaged database was changed"
echo ok
