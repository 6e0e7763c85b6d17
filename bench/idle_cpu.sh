#!/usr/bin/env bash
# CPU the window program takes while nothing is touched: once with the
# board at rest, once with the match timer running (a new number a second).
# Each run opens the window, lets the start-up cover go, then reads the
# process's CPU time over SECONDS of wall time.
#
#   bench/idle_cpu.sh [SECONDS]    (default 60; needs the release build)
#
# Without a display it starts itself again under xvfb-run.
source "$(dirname "$0")/common.sh"
seconds=${1:-60}
app=build/release/duelboard
needs "$app"
on_display "$@"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# measure NAME SCRIPT: prints the share of one core and the memory held.
measure() {
  "$app" --store "$work/$1.sqlite" --size 1280x720 --script "$2" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local c0 c1
  c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  local rss
  rss=$(rss_kib "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$1" -v d=$((c1 - c0)) -v t="$ticks" -v s="$seconds" -v r="$rss" \
    'BEGIN {printf "%s: %.2f%% of a core over %d s, %.1f MiB held\n", n, 100 * d / t / s, s, r / 1024}'
}

: > "$work/rest.drive"
printf 'call Manager.TimerB\ncall Manager.TimerMatchB\ncall Manager.TimerStartB\n' > "$work/timer.drive"
measure "at rest (target 0.5%)" "$work/rest.drive"
measure "match timer running (target 0.6%)" "$work/timer.drive"
