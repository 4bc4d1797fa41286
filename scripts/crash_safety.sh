#!/usr/bin/env bash
# The crash-safety run at a larger count than ctest's: the headless game killed with SIGKILL
# RUNS times (default 400), half of them just after a save has begun, the save read back after
# each. Usage: scripts/crash_safety.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset ci >/dev/null
cmake --build --preset ci -j 8 --target motocourier test_crash
MC_CRASH_RUNS="${1:-400}" build/ci/tests/crash/test_crash 2>/dev/null | grep -E "crash safety:|OK|FAILED|Failure|run [0-9]+:"
