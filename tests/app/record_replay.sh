#!/usr/bin/env bash
# record_replay.sh COOKGAME SCRIPT WORKDIR
# Records a scripted headless run, replays the recording, and compares state hashes.
set -u
game=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
"$game" --headless --script "$script" --record run.rec --save-dir "$work/save" >rec.txt 2>&1 || { cat rec.txt; exit 1; }
"$game" --headless --replay run.rec >play.txt 2>&1 || { cat play.txt; exit 1; }
a=$(grep '^state hash: ' rec.txt) b=$(grep '^state hash: ' play.txt)
echo "recorded: $a"
echo "replayed: $b"
[ -n "$a" ] && [ "$a" = "$b" ]
