#!/usr/bin/env bash
# Developer tool: starts the program under Xvfb (1600 x 1000), waits, saves a screenshot.
# tools/shoot.sh OUT.png [seconds] [program arguments...]
set -euo pipefail
out=$1; wait=${2:-4}; shift 2 || shift $#
here=$(cd "$(dirname "$0")/.." && pwd)
[ -x /tmp/screenshot-build/screenshot ] || { cmake -S "$here/tools/screenshot" -B /tmp/screenshot-build -G Ninja >/dev/null && cmake --build /tmp/screenshot-build >/dev/null; }
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "
  '$here/build/program/label' $* &
  pid=\$!
  sleep $wait
  /tmp/screenshot-build/screenshot '$out'
  kill \$pid"
