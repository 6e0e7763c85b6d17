#!/usr/bin/env bash
# Cold start of the window program against a bare SDL2 program (a window,
# a cleared frame, present, quit), in the same session: the two are run by
# turns, each run timed from exec to exit, and the median of the pairs'
# ratios is reported, with peak memory likewise.
#
#   bench/cold_start.sh [RUNS]     (default 21; needs the release build)
#
# Without a display it starts itself again under xvfb-run.
source "$(dirname "$0")/common.sh"
runs=${1:-21}
app=build/release/duelboard
anchor=build/release/duelboard_anchor
needs "$app" "$anchor"
on_display "$@"
w=1280 h=720

# One run: "microseconds peak-KiB".
one() {
  local t0 t1 kib=0
  t0=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
    kib=$(tail -1 "$work/rss")
  else
    "$@" >/dev/null 2>&1
  fi
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 )) $kib"
}
run_app() { one "$app" --store "$work/prefs.sqlite" --size "${w}x${h}" --quit-after-first-frame; }
run_anchor() { one "$anchor" "$w" "$h"; }

# The first runs fill the page cache and create the store; they do not count.
run_app >/dev/null
run_anchor >/dev/null
: > "$work/pairs"
for ((i = 0; i < runs; ++i)); do
  if (( i % 2 == 0 )); then a=$(run_app); b=$(run_anchor); else b=$(run_anchor); a=$(run_app); fi
  echo "$a $b" >> "$work/pairs"
done

app_ms=$(awk '{print $1 / 1000}' "$work/pairs" | median)
anchor_ms=$(awk '{print $3 / 1000}' "$work/pairs" | median)
ratio=$(awk '{printf "%.4f\n", $1 / $3}' "$work/pairs" | median)
app_mib=$(awk '{print $2 / 1024}' "$work/pairs" | median)
anchor_mib=$(awk '{print $4 / 1024}' "$work/pairs" | median)
mem_ratio=$(awk '$4 > 0 {printf "%.4f\n", $2 / $4}' "$work/pairs" | median)
printf 'runs %d, window %dx%d\n' "$runs" "$w" "$h"
printf 'first frame and exit: duelboard %.1f ms, anchor %.1f ms, median ratio %.2f (target 1.2)\n' \
  "$app_ms" "$anchor_ms" "$ratio"
printf 'peak memory: duelboard %.1f MiB, anchor %.1f MiB, median ratio %.2f (target 1.3)\n' \
  "$app_mib" "$anchor_mib" "${mem_ratio:-0}"
