#!/usr/bin/env bash
# The fuzz targets that work in a scratch folder of their own
# (<scratch>/kov_fuzz_<target>_<process id>) remove it when their process
# ends, replayed on one input each.
# usage: scratch_folders.sh <fuzz_replays> <corpus folder>
set -u
replays=$1
corpus=$2
scratch=/dev/shm
[ -d "$scratch" ] || scratch=${TMPDIR:-/tmp}
failed=0
for t in level_archive level_names; do
  input=$(find "$corpus/$t" -type f | sort | head -1)
  "$replays" "$t" "$input" >/dev/null 2>&1 &
  pid=$!
  wait "$pid" || {
    echo "scratch_folders: $t failed on $input"
    failed=1
  }
  if [ -e "$scratch/kov_fuzz_${t}_$pid" ]; then
    echo "scratch_folders: $t left $scratch/kov_fuzz_${t}_$pid"
    rm -rf "$scratch/kov_fuzz_${t}_$pid"
    failed=1
  fi
done
exit "$failed"
