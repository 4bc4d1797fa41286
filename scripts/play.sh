#!/usr/bin/env bash
# Builds the game and starts it: a real window when a display is present, otherwise a short
# headless demo run on a fresh data folder that prints what happened. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target motocourier
game="$root/build/release/app/motocourier"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
else
  echo "play: no display found, running the headless demo"
  # Each demo starts the game afresh in a folder of its own, unless a --data-dir is given.
  data=()
  if [[ " $* " != *" --data-dir"* ]]; then
    demo="$(mktemp -d "${TMPDIR:-/tmp}/motocourier-demo.XXXXXX")"
    trap 'rm -rf "$demo"' EXIT
    data=(--data-dir "$demo")
  fi
  "$game" --headless --frames 4500 --script "$root/assets/scripts/demo_finger.json" "${data[@]}" "$@"
fi
