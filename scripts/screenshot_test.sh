#!/bin/sh
# Runs the showcase scene in a real window under Xvfb, writes a screenshot and checks it.
# Usage: screenshot_test.sh MOTOCOURIER PNG_CHECK OUT_DIR. Exits 77 (skipped) without xvfb-run.
set -u
app=$1
check=$2
out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the screenshot test"
  exit 77
fi
mkdir -p "$out"
rm -f "$out/showcase.png"
xvfb-run -a -s "-screen 0 1080x1920x24" "$app" --scene Showcase --frames 90 --width 540 --height 960 \
  --data-dir "$out/data" --screenshot "$out/showcase.png" || exit 1
"$check" "$out/showcase.png" 540 960
