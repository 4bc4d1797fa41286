#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test suite.
# Installs missing system packages first. Usage: scripts/test.sh [asan|tsan|ci]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-ci}"
bash "$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
