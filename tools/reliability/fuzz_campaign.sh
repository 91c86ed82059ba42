#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer, address and undefined-behaviour sanitizers on
# every library) and runs every fuzz target for a number of executions, keeping each target's
# corpus between campaigns. One line per target: executions, coverage (edges), corpus size, crashes.
#
#   tools/reliability/fuzz_campaign.sh [--runs N] [--seconds S] [--jobs J] [TARGET...]
#
# --runs     executions per target (default 10000000)
# --seconds  stop a target earlier after S seconds (default: no limit)
# --jobs     targets fuzzed side by side (default 2)
# Corpora live in build/fuzz/corpus/<target> (seeded from fuzz/corpus/<target>); a crash leaves its
# input in build/fuzz/crashes/. A crash found becomes a seed in fuzz/corpus/ together with its fix.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
runs=10000000
seconds=0
jobs=2
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
cd "$repo"
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(ls fuzz/corpus)
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

out="$repo/build/fuzz"
mkdir -p "$out/corpus" "$out/crashes" "$out/logs"
run_one() {
  local t="$1"
  mkdir -p "$out/corpus/$t"
  cp -n fuzz/corpus/"$t"/* "$out/corpus/$t/" 2>/dev/null || true
  local limit=()
  [[ "$seconds" != 0 ]] && limit=(-max_total_time="$seconds")
  # Long inputs reach deep nesting and long table rows; leaks are checked, Mesa and dbus are not ours.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz/$t" -runs="$runs" "${limit[@]}" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$out/crashes/$t-" "$out/corpus/$t" >"$out/logs/$t.log" 2>&1 || true
  local execs cov corpus crashes
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/logs/$t.log" | grep -oE '[0-9]+$' | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$out/logs/$t.log" | tail -1 | grep -oE '[0-9]+')
  corpus=$(ls "$out/corpus/$t" | wc -l)
  crashes=$(ls "$out/crashes" | grep -c "^$t-" || true)
  printf '%-20s executions=%s coverage=%s corpus=%s crashes=%s\n' "$t" "${execs:-?}" "${cov:-?}" "$corpus" "$crashes"
}
export -f run_one
export out runs seconds repo
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
