#!/usr/bin/env bash
# bench/extra.sh BUILD_DIR: timings of the cookgame program beside their limits.
#   a headless start to its first frame (a store already there)      < 15 ms
#   the first rendered frame of a window run (offscreen display)      < 150 ms
#   the busiest frames of each kitchen, software renderer, 600 frames < 4 ms mean, 8 ms worst
#   resident memory: headless, offscreen software, offscreen accelerated   < 150 MB
#   the balance report over the whole game (scripts/balance)         < 60 s
# Every row that plays the game starts from a fresh copy of the same saved state and
# names it; the states are the scripts in bench/states.
set -euo pipefail
build=${1:-build-bench}
game="$build/src/app/cookgame"
if [ ! -x "$game" ]; then
  echo "cookgame not built in $build; skipping its benchmarks"
  exit 0
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export COOK_CONTENT_DIR="${COOK_CONTENT_DIR:-$here/../content}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
row() { printf '%-62s %10s   %s\n' "$1" "$2" "${3:-}"; }
now() { date +%s%N; }
fresh() { rm -rf "$work/save"; cp -r "$work/template" "$work/save"; }  # the saved state

# The saved state: a store that has run once (the first start's writes are done).
"$game" --headless --frames 1 --save-dir "$work/template" >/dev/null 2>&1

echo "== cookgame"
best=999999
for i in 1 2 3 4 5 6 7; do
  fresh
  t0=$(now)
  "$game" --headless --frames 1 --save-dir "$work/save" >/dev/null 2>&1
  t1=$(now)
  us=$(((t1 - t0) / 1000))
  [ "$us" -lt "$best" ] && best=$us
done
row "headless start to its first frame (store there), best of 7" \
  "$(awk -v u="$best" 'BEGIN{printf "%.1f ms", u/1000}')" "limit 15 ms"
best=999999
for i in 1 2 3; do
  rm -rf "$work/new"
  t0=$(now)
  "$game" --headless --frames 1 --save-dir "$work/new" >/dev/null 2>&1
  t1=$(now)
  us=$(((t1 - t0) / 1000))
  [ "$us" -lt "$best" ] && best=$us
done
row "headless first start ever (creates the store), best of 3" \
  "$(awk -v u="$best" 'BEGIN{printf "%.1f ms", u/1000}')" "(disk-bound)"

# A window run on the offscreen display with the software renderer: from the start of
# the program to the first frame shown (the window logs that moment).
best=999999
for i in 1 2 3 4 5; do
  fresh
  t0=$(now)
  SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "$game" --frames 2 \
    --save-dir "$work/save" >/dev/null 2>&1
  shown=$(sed -n 's/.*First frame shown at \([0-9]*\) ns.*/\1/p' "$work/save/cookgame.log")
  [ -n "$shown" ] || continue
  us=$(((shown - t0) / 1000))
  [ "$us" -lt "$best" ] && best=$us
done
row "window run, start to the first frame shown, best of 5" \
  "$(awk -v u="$best" 'BEGIN{printf "%.1f ms", u/1000}')" "limit 150 ms"

# Busy frames, drawn offscreen by the software renderer.
measure() {  # state crowd frames -> "mean p95 max items"
  fresh
  "$game" --headless --script "$here/states/$1.txt" --bench-render "$3" --bench-crowd "$2" \
    --save-dir "$work/save" 2>/dev/null |
    awk '{v[$1]=$2} END {print v["frame_ms_mean"], v["frame_ms_p95"], v["frame_ms_max"], v["draw_items"]}'
}
ms() { printf '%.2f ms' "$1"; }
for state in res1_tutorial res1_tutorial_panels res2_tutorial res2_tutorial_panels; do
  read -r mean p95 max items < <(measure "$state" 0 600)
  row "busiest frame, $state ($items items), mean of 600" "$(ms "$mean")" "limit 4 ms"
  row "busiest frame, $state, worst of 600" "$(ms "$max")" "limit 8 ms"
done
read -r mean p95 max items < <(measure res1_tutorial 60 300)
row "res1_tutorial + 60 animated sprites, 20 texts ($items items)" "$(ms "$mean")" "limit 4 ms"
row "  the same, 95th percentile" "$(ms "$p95")"

# Resident memory at its highest over a run of 600 frames of a kitchen.
peak() {  # command... -> MB
  fresh
  /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1 || true
  awk '{printf "%.1f MB", $1/1024}' "$work/rss"
}
row "resident memory, headless (Restaurant 1 level 1, 600 frames)" \
  "$(peak "$game" --headless --scene GamePlay_New --frames 600 --save-dir "$work/save")" \
  "limit 150 MB"
row "resident memory, offscreen window, software renderer (600 frames)" \
  "$(peak env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "$game" --scene GamePlay_New \
    --frames 600 --save-dir "$work/save")" "limit 150 MB"
row "resident memory, offscreen window, accelerated renderer (600 frames)" \
  "$(peak env -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=offscreen "$game" --scene GamePlay_New \
    --frames 600 --save-dir "$work/save")" "limit 150 MB"

balance="$build/src/app/cookbalance"
if [ -x "$balance" ]; then
  secs=$("$balance" --out "$work/balance" --jobs "${COOK_JOBS:-$(nproc)}" 2>/dev/null |
    awk '$1 == "balance_run_seconds" {print $2}' || true)
  row "balance report, whole game (${COOK_JOBS:-$(nproc)} jobs)" "${secs:-?} s" "limit 60 s"
fi
