#!/usr/bin/env bash
# .ci/run with its steps stubbed: a failing desktop step, or a TERM while the script waits, ends the web
# library build running beside it (its compilers included) and leaves the script with the step's status;
# when everything passes the web test runs after the libraries.
#
# Usage: ci_run_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-ci-run.XXXXXX")
cleanup() {
    # Whatever a failing case left running of the stub library build.
    [ -f "$work/all-pids" ] && while read -r pid; do kill "$pid" 2>/dev/null; done <"$work/all-pids"
    rm -rf "$work"
}
# Running, and not only a zombie waiting for its parent to collect it.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}
trap cleanup EXIT

mkdir -p "$work/repo/.ci" "$work/repo/scripts" "$work/bin"
cp "$source_dir/.ci/run" "$work/repo/.ci/run"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1" && chmod +x "$1"; }
stub "$work/repo/scripts/setup" 'exit 0'
stub "$work/repo/scripts/test" 'sleep 0.3; echo desktop step; exit "${TEST_STATUS:-0}"'
# The library build: a compiler of its own and one below a make, all long unless LIBS_SECONDS says.
stub "$work/repo/scripts/web" '
case $1 in
--libs)
  s=${LIBS_SECONDS:-600}
  echo $$ >>"$PIDS"
  sleep "$s" & echo $! >>"$PIDS"
  bash -c "sleep $s & echo \$! >>\"$PIDS\"; wait" &
  wait
  echo libraries built ;;
--test) echo web test ;;
esac
exit 0'
stub "$work/bin/cmake" 'exit 0'
stub "$work/bin/ctest" 'exit 0'

failures=0
# name | environment | signal after (s) | expected status | expected in the output
while IFS='|' read -r name env signal_after expected want; do
    : >"$work/pids"
    rm -rf "$work/repo/build"
    env PATH="$work/bin:$PATH" PIDS="$work/pids" $env "$work/repo/.ci/run" >"$work/out" 2>&1 &
    ci=$!
    if [ -n "$signal_after" ]; then
        sleep "$signal_after"
        kill -TERM "$ci"
    fi
    wait "$ci"
    status=$?
    sleep 0.2
    cat "$work/pids" >>"$work/all-pids"
    left=$(while read -r pid; do alive "$pid" && printf '%s ' "$pid"; done <"$work/pids")
    problem=
    ((status == expected)) || problem="exit status $status, not $expected"
    [ -z "$left" ] || problem+="${problem:+; }the library build still runs (pids $left)"
    grep -q "$want" "$work/out" || problem+="${problem:+; }no '$want' in the output"
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
done <<'CASES'
a failing desktop step stops the libraries|TEST_STATUS=7||7|desktop step
TERM while waiting for the libraries stops them|TEST_STATUS=0|0.5|143|desktop step
all steps pass: the web test after the libraries|LIBS_SECONDS=0.2||0|web test
CASES
((failures == 0))
