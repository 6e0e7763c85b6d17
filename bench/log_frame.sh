#!/usr/bin/env bash
# Opening the duel log in the window program, at 0 and at ROWS rows: the
# window runs a script that makes the rows and opens the log, then shows its
# first frame and quits. The same script through the driver (no window)
# gives what the script itself costs; the difference is the window's part,
# the first frame with the log open included. Medians of RUNS runs each.
#
#   bench/log_frame.sh [ROWS] [RUNS]    (defaults 10000 and 7; needs the release build)
source "$(dirname "$0")/common.sh"
rows=${1:-10000}
runs=${2:-7}
app=build/release/duelboard
drive=build/release/duelboard-drive
needs "$app" "$drive"
on_display "$@"

make_script() {  # make_script ROWS FILE: past the start-up cover, ROWS changes, the log opened
  {
    echo "tick 1.5"
    for ((i = 0; i < $1; ++i)); do
      echo 'call Manager.SwitchmaintoP1cal'
      echo 'call Manager.InputP1Number "1"'
      echo 'call Manager.InputP1Plus'
    done
    echo "call Manager.LogB"
    echo "tagged LogPanTag"
  } > "$2"
}
ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000 )); }

for n in 0 "$rows"; do
  make_script "$n" "$work/s$n.drive"
  shown=$("$drive" < "$work/s$n.drive" | tail -1)
  : > "$work/w$n"; : > "$work/d$n"
  for ((i = 0; i < runs; ++i)); do
    ms "$app" --store "$work/p.sqlite" --size 1280x720 --script "$work/s$n.drive" --quit-after-first-frame >> "$work/w$n"
    ms "$drive" < "$work/s$n.drive" >> "$work/d$n"
  done
  w=$(median < "$work/w$n"); d=$(median < "$work/d$n")
  awk -v n="$n" -v s="$shown" -v w="$w" -v d="$d" \
    'BEGIN {printf "%d rows (%s shown): window %.1f ms, driver %.1f ms, window part %.1f ms\n", n, s, w / 1000, d / 1000, (w - d) / 1000}'
done
