#!/usr/bin/env bash
# run_scenario.sh COOKGAME SCRIPT WORKDIR [EXIT OUTPUT]
# Runs a scenario headless in a fresh folder and checks its exit code and output. The
# expectations come from the arguments or from the script's "# exit:" and "# output:"
# lines (default: exit 0).
set -u
game=$1 script=$2 work=$3
want_exit=${4:-} want_text=${5:-}
if [ -z "$want_exit" ] && [ -f "$script" ]; then
  want_exit=$(sed -n 's/^# exit: *//p' "$script" | head -n1)
  want_text=$(sed -n 's/^# output: *//p' "$script" | head -n1)
fi
want_exit=${want_exit:-0}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
"$game" --headless --script "$script" --save-dir "$work/save" >out.txt 2>err.txt
code=$?
cat out.txt err.txt
if [ "$code" != "$want_exit" ]; then
  echo "FAIL: exit code $code, expected $want_exit"
  exit 1
fi
if [ -n "$want_text" ] && ! grep -qF -- "$want_text" out.txt err.txt; then
  echo "FAIL: output lacks: $want_text"
  exit 1
fi
exit 0
