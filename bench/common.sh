# What the timing scripts of bench/ share; sourced, not run.
# Call from the script: source "$(dirname "$0")/common.sh"; then
# `needs PROGRAM...` and `on_display "$@"`, after which $work is a fresh
# folder that goes when the script ends.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."

# Stops unless the release build has made every PROGRAM.
needs() {
  for p in "$@"; do
    if [ ! -x "$p" ]; then
      echo "build the release preset first: cmake --preset release && cmake --build --preset release" >&2
      exit 1
    fi
  done
}

# Without a display, starts the script again under xvfb-run.
on_display() {
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$script" "$@"
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
