#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang in build/fuzz and runs every one of them
# at once for SECONDS each (default 60), starting from its committed seeds. New inputs collect in
# build/fuzz/work/<target>, crashes in build/fuzz/artifacts/. Exits non-zero if any target found
# a fault. Usage: scripts/fuzz.sh [SECONDS]  (FUZZ_BUILD=DIR picks another build folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD:-$root/build/fuzz}"
bash "$root/scripts/setup.sh"
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)"
targets=(fuzz_save_file fuzz_progress_json fuzz_template fuzz_catalog fuzz_tcp_frames)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/work/$t" "$build/artifacts"
  "$build/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$build/work/$t" "$root/tests/fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then status=ok; else status=FAULT; failed=1; fi
  execs=$(grep -m1 'stat::number_of_executed_units' "$build/$t.log" | awk '{print $2}')
  echo "$t: $status, ${execs:-?} executions, corpus $(find "$build/work/$t" -type f | wc -l) files (log: $build/$t.log)"
done
exit "$failed"
