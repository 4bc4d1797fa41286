#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test suite.
# Installs missing system packages first. Usage: scripts/test.sh [asan|tsan|ci|web]
# The ci run (the default) also builds the fuzz targets and runs each briefly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-ci}"
# `test.sh web`: builds the web version and plays it in headless Chromium (tests/web).
if [[ "$preset" == web ]]; then
  bash "$root/scripts/web.sh"
  command -v npm >/dev/null || bash "$root/scripts/setup.sh" <(echo npm)
  # The test runs from a copy under build/, so its npm packages stay out of the source tree.
  runner="$root/build/web-test/runner"
  mkdir -p "$runner"
  if ! cmp -s "$root/tests/web/package-lock.json" "$runner/package-lock.json" || [[ ! -d "$runner/node_modules" ]]; then
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$runner/"
    (cd "$runner" && npm ci --no-audit --no-fund --loglevel=error)
  fi
  cp "$root/tests/web/web_test.mjs" "$runner/"
  exec node "$runner/web_test.mjs" "$root/build/web" "$root/build/web-test"
fi
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# The fuzz targets (clang, libFuzzer) in a build folder of their own; the ci run also gives
# each a few seconds on its seeds, so a decoder that learned to crash fails the suite.
fuzz_build="$root/build/fuzz-$preset"
if [[ "$preset" == ci ]]; then
  cmake -S tests/fuzz -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build "$fuzz_build" -j "$(nproc)"
fi
# Generated content must match its generators.
python3 tools/gen_catalog.py --check
# Window and screenshot tests need a display: give them a virtual one when there is none.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1080x1920x24" ctest --preset "$preset" -j "$(nproc)"
else
  ctest --preset "$preset" -j "$(nproc)"
fi
if [[ "$preset" == ci ]]; then
  ctest --test-dir "$fuzz_build" -j "$(nproc)" --output-on-failure
fi
