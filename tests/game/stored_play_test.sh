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
