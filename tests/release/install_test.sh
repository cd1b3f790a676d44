#!/usr/bin/env bash
# Installs a build tree into a fresh temporary prefix and checks the result (check_install.sh).
#
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/koikoi-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
bash "$(dirname "$0")/check_install.sh" "$work/prefix" "$version"
