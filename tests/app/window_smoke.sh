#!/usr/bin/env bash
# window_smoke.sh XVFB_RUN COOKGAME SCRIPT WORKDIR [PNG]
# Runs a scenario in the window on a virtual display; it must pass and leave the PNG it
# takes (default dev_list.png; "-" when the scenario takes none).
set -u
xvfb=$1 game=$2 script=$3 work=$4 png=${5:-dev_list.png}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
"$xvfb" -a "$game" --script "$script" --save-dir "$work/save" >out.txt 2>&1
code=$?
cat out.txt
[ "$code" = 0 ] || { echo "FAIL: exit code $code"; exit 1; }
[ "$png" = - ] || [ -s "$png" ] || { echo "FAIL: no screenshot"; exit 1; }
