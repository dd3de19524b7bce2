#!/usr/bin/env bash
# Memory over a long headless run: `gobble simulate` for SECONDS of game time (default a
# day), with the resident set size sampled every INTERVAL seconds of real time. Prints the
# samples and the growth from the first sample after start-up to the last.
# Usage: bench/soak_rss.sh [GOBBLE] [SECONDS] [INTERVAL]
set -eu
gobble="${1:-build/release/gobble}"
seconds="${2:-86400}"
interval="${3:-5}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT

"$gobble" simulate --seconds "$seconds" --seed 1 >"$out" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep "$interval"
done
wait "$pid"
cat "$out"
[ "${#samples[@]}" -ge 2 ] || { echo "run too short to sample"; exit 1; }
echo "RSS samples (kB): ${samples[*]}"
first="${samples[1]}"
last="${samples[-1]}"
max=$(printf '%s\n' "${samples[@]}" | sort -n | tail -1)
echo "after start-up ${first} kB, at the end ${last} kB, peak ${max} kB, growth $((last - first)) kB"
