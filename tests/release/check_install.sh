#!/usr/bin/env bash
# Checks an installed game (an install prefix, or an unpacked package) as a new user sees it: the
# layout, the desktop entry, --version and --help (every listed option is accepted), and a headless
# launch to the title with a fresh HOME, so that the game must find its installed assets and create
# its data directory and log file itself.
#
# Usage: check_install.sh PREFIX VERSION
set -euo pipefail
prefix=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-check.XXXXXX")
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a program of the installed game as a user with nothing of ours in the environment, from a
# directory of its own (no "assets" folder beside it, no KOIKOI_ASSETS, no XDG_* overrides).
run_fresh() {
  (cd "$work/cwd" && env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}

mkdir -p "$work/home" "$work/cwd"

# Layout.
for f in bin/koikoi bin/koikoi-sim share/applications/koikoi.desktop \
  share/icons/hicolor/256x256/apps/koikoi.png share/icons/hicolor/512x512/apps/koikoi.png \
  share/icons/hicolor/scalable/apps/koikoi.svg share/doc/koikoi/runtime-packages.txt share/doc/koikoi/LICENSES.md \
  share/koikoi/assets/Text/string_ja.txt share/koikoi/assets/Text/string_en.txt \
  share/koikoi/assets/Master/HangaMaster.json; do
  [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
[[ -x "$prefix/bin/koikoi" ]] || fail "bin/koikoi is not executable"
[[ -e "$prefix/share/koikoi/assets/README.md" ]] && fail "the assets' README.md is installed"

# Desktop entry: starts the installed program by name and names the installed icon.
desktop=$prefix/share/applications/koikoi.desktop
grep -qx 'Type=Application' "$desktop" || fail "desktop entry: no Type=Application"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -n "$exec_name" && -x "$prefix/bin/$exec_name" ]] || fail "desktop entry: Exec=$exec_name is not in bin/"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -e "$prefix/share/icons/hicolor/256x256/apps/$icon_name.png" ]] || fail "desktop entry: no icon '$icon_name'"

# --version.
out=$(run_fresh "$prefix/bin/koikoi" --version) || fail "--version exit status $?"
[[ "$out" == "koikoi $version" ]] || fail "--version printed '$out', expected 'koikoi $version'"

# --help: one line per option, no option twice, and every option it lists is accepted.
run_fresh "$prefix/bin/koikoi" --help >"$work/help.txt" || fail "--help exit status $?"
grep -q '^Usage: koikoi' "$work/help.txt" || fail "--help: no usage line"
mapfile -t options < <(sed -n 's/^  \(--[a-z-]*\).*/\1/p' "$work/help.txt")
((${#options[@]} >= 10)) || fail "--help lists only ${#options[@]} options"
dupes=$(printf '%s\n' "${options[@]}" | sort | uniq -d)
[[ -z "$dupes" ]] || fail "--help lists twice: $dupes"
grep -v -e '^Usage: ' -e '^Options:' -e '^$' -e '^  --[a-z-]* ' "$work/help.txt" >"$work/odd.txt" &&
  fail "--help lines that describe no option: $(cat "$work/odd.txt")"
sample_value() {  # a valid value for the placeholder that --help shows
  case "$1" in
    S | N) echo 1 ;;  # S: seconds of a frame, or a seed
    P) echo 5 ;;
    F) echo 0.5 ;;
    FRAME:PATH) echo "1:$work/shot.png" ;;
    DIR) echo "$work/data" ;;
    'ja|en') echo en ;;
    'endless|classic') echo classic ;;
    L,T,R,B) echo 0,0,0,0 ;;
    FILE) echo "$work/script.txt" ;;
    NAME) echo Top ;;
    KIND) echo master ;;
    WxH) echo 1280x720 ;;
    'MOMENT[:S]') echo deal:0.5 ;;
    *) return 1 ;;
  esac
}
while read -r name placeholder _; do
  args=("$name")
  if [[ "$placeholder" =~ ^[A-Z]|^ja|^endless ]]; then
    value=$(sample_value "$placeholder") || {
      fail "--help: no sample value for '$name $placeholder' in this test"
      continue
    }
    args+=("$value")
  fi
  [[ "$name" == --version ]] && args=()
  out=$(run_fresh "$prefix/bin/koikoi" "${args[@]}" --version 2>&1) ||
    fail "option listed by --help is refused: ${args[*]}: $out"
done < <(sed -n 's/^  \(--[a-z-]*\) *\([^ ]*\).*/\1 \2/p' "$work/help.txt")

# The README that comes with the game describes every option.
readme=$prefix/share/doc/koikoi/README.md
if [[ -f "$readme" ]]; then
  sed -n '/^## Command-line options/,/^## /p' "$readme" >"$work/readme-options.md"
  for name in "${options[@]}"; do
    grep -qE "\`$name( [^\`]*)?\`" "$work/readme-options.md" || fail "README, Command-line options: no $name"
  done
else
  fail "not installed: share/doc/koikoi/README.md"
fi

# An unknown option is refused with a message that names it.
if out=$(run_fresh "$prefix/bin/koikoi" --no-such-option 2>&1); then
  fail "an unknown option was accepted"
elif [[ "$out" != *"--no-such-option"* ]]; then
  fail "the message for an unknown option does not name it: $out"
fi

# A headless launch to the title, as a new user: the platform's data directory is created under
# the fresh HOME, the log goes to the console and to koikoi.log there, and the installed assets are
# the ones loaded.
frames=240
run_fresh "$prefix/bin/koikoi" --headless --fixed-dt 0.0166667 --frames $frames >"$work/run.out" 2>"$work/run.err" ||
  fail "headless launch: exit status $?"
data_dir=$work/home/.local/share/koikoi/koikoi
log=$data_dir/koikoi.log
[[ -f "$log" ]] || fail "no log file at $log"
[[ -f "$data_dir/preferences.sqlite3" ]] || fail "no saved data in $data_dir"
for text in "assets root: $prefix/share/koikoi/assets" 'Start-up: "Top" shown'; do
  grep -qF "$text" "$work/run.err" || fail "console: no line with '$text'"
  [[ -f "$log" ]] && ! grep -qF "$text" "$log" && fail "log file: no line with '$text'"
done
if grep -E '^[0-9:.]+ ERROR ' "$work/run.err" >"$work/errors.txt"; then
  fail "errors logged by the launch: $(head -5 "$work/errors.txt")"
fi

[[ "$(stat -c %a "$data_dir")" == 700 && "$(stat -c %a "$log")" == 600 ]] ||
  fail "the data directory and the log are not owner-only: $(stat -c '%a %n' "$data_dir" "$log")"

# A damaged installation (the print catalogue gone) stops on the start-up error screen: a headless
# run quits by itself with exit status 3, naming the file and the fix.
broken=$work/broken-assets
mkdir -p "$broken/Master"
for entry in "$prefix/share/koikoi/assets"/*; do
  [[ "$(basename "$entry")" == Master ]] || ln -s "$entry" "$broken/"
done
status=0
run_fresh env KOIKOI_ASSETS="$broken" "$prefix/bin/koikoi" --headless --fixed-dt 0.0166667 --frames 600 \
  >/dev/null 2>"$work/broken.err" || status=$?
((status == 3)) || fail "a launch without the print catalogue: exit status $status, expected 3"
grep -qF "Master/HangaMaster.json (missing or unreadable). Please reinstall the game." "$work/broken.err" ||
  fail "a launch without the print catalogue does not say so: $(grep ERROR "$work/broken.err" | head -3)"

# A second start keeps the saved data and appends to the same log.
lines_before=$(wc -l <"$log" || echo 0)
run_fresh "$prefix/bin/koikoi" --headless --fixed-dt 0.0166667 --frames 30 >/dev/null 2>&1 ||
  fail "second launch: exit status $?"
(($(wc -l <"$log") > lines_before)) || fail "the second launch wrote nothing to $log"

# The simulator runs from the install too.
run_fresh "$prefix/bin/koikoi-sim" play --games 1 --seed 1 --check >"$work/sim.out" 2>&1 ||
  fail "koikoi-sim play: $(tail -3 "$work/sim.out")"

if ((failures > 0)); then
  echo "--- console of the headless launch:" >&2
  tail -40 "$work/run.err" >&2
  exit 1
fi
echo "installed game checked: $prefix"
