#!/usr/bin/env bash
# bench/extra.sh BUILD_DIR: timings of the cookgame program beside their limits.
#   cold start of a headless run to its first frame          < 300 ms
#   a busy frame drawn offscreen by the software renderer    < 4 ms
#     (the Restaurant 1 kitchen with 60 more animated sprites and 20 texts over it:
#      a rush of customers, cards and timers; the list when no kitchen is built)
#   resident memory after start (offscreen display, atlas, fonts)   < 150 MB
#   the balance report over the whole game (scripts/balance)  < 60 s
set -euo pipefail
build=${1:-build-bench}
game="$build/src/app/cookgame"
if [ ! -x "$game" ]; then
  echo "cookgame not built in $build; skipping its benchmarks"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export COOK_CONTENT_DIR="${COOK_CONTENT_DIR:-$(cd "$(dirname "$0")/.." && pwd)/content}"

best=999999
for i in 1 2 3 4 5; do
  rm -rf "$work/save"
  t0=$(date +%s%N)
  "$game" --headless --frames 1 --save-dir "$work/save" >/dev/null 2>&1
  t1=$(date +%s%N)
  ms=$(((t1 - t0) / 1000000))
  [ "$ms" -lt "$best" ] && best=$ms
done

scene=(--scene GamePlay_New)
"$game" --headless "${scene[@]}" --frames 1 --save-dir "$work/probe" >/dev/null 2>&1 || scene=(--dev)
measure() {  # crowd -> "mean p95 items rss"
  "$game" --headless "${scene[@]}" --bench-render 300 --bench-crowd "$1" --save-dir "$work/save" 2>/dev/null |
    awk '{v[$1]=$2} END {print v["frame_ms_mean"], v["frame_ms_p95"], v["draw_items"], v["resident_mb_after_start"]}'
}
read -r mean p95 items rss < <(measure 60)
read -r plain _ plainItems _ < <(measure 0)

echo "== cookgame (${scene[*]})"
printf '%-48s %10s   limit %s\n' "cold start, headless, to first frame" "${best} ms" "300 ms"
printf '%-48s %10s   limit %s\n' "busy frame offscreen ($items items), mean" "$(printf '%.2f' "$mean") ms" "4 ms"
printf '%-48s %10s\n' "busy frame offscreen, 95th percentile" "$(printf '%.2f' "$p95") ms"
printf '%-48s %10s\n' "the scene alone ($plainItems items), mean" "$(printf '%.2f' "$plain") ms"
printf '%-48s %10s   limit %s\n' "resident memory after start" "$(printf '%.1f' "$rss") MB" "150 MB"

balance="$build/src/app/cookbalance"
if [ -x "$balance" ]; then
  secs=$("$balance" --out "$work/balance" --jobs "${COOK_JOBS:-$(nproc)}" 2>/dev/null |
    awk '$1 == "balance_run_seconds" {print $2}' || true)
  printf '%-48s %10s   limit %s\n' "balance report, whole game (${COOK_JOBS:-$(nproc)} jobs)" "${secs:-?} s" "60 s"
fi
