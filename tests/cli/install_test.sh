#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed game from another
# folder, with no --assets and no $GOBBLE_ASSETS: it must find its own content.
# Usage: install_test.sh BUILD_DIR
set -u
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install"
}
root="$work/root/usr"
for f in bin/gobble share/gobble-galaxy/assets/Config/metadata.json share/applications/gobble-galaxy.desktop \
  share/doc/gobble-galaxy/README.md share/doc/gobble-galaxy/LICENSE; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
for size in 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/gobble-galaxy.png"
  [ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG icon at $size px"
done
desktop-file-validate "$root/share/applications/gobble-galaxy.desktop" || fail "desktop entry does not validate"

mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || exit 1
env -u GOBBLE_ASSETS "$root/bin/gobble" --headless --frames 30 --data-dir "$work/data" >"$work/out" 2>"$work/err" ||
  { tail -5 "$work/err"; fail "installed game did not run from another folder"; }
env -u GOBBLE_ASSETS "$root/bin/gobble" --version >"$work/version" || fail "--version"
grep -qE '^gobble [0-9]+\.[0-9]+\.[0-9]+ \(content [0-9a-f]{16}\)$' "$work/version" || fail "--version printed $(cat "$work/version")"
echo "install: ok"
