#!/bin/bash
# One Tenfold run in a fresh Xvfb while --autoplay plays: process CPU over 12 s from 5 s after the window
# maps, resident memory and threads, window maps counted by maptime, and the game's own --stats on exit.
# usage: TENFOLD_BIN=build/release/tenfold tools/peers/drive.sh OUT_DIR [tenfold options...]
# (STATS= leaves out --stats, for builds without it)
# Needs xvfb and x11-utils, and maptime built from maptime.c (gcc -O2 -o maptime maptime.c -lX11).
set -u
OUT=$1; shift
HERE=$(cd "$(dirname "$0")" && pwd)
MAPTIME=${MAPTIME:-$HERE/maptime}
DPY=${DPY:-:181}
mkdir -p "$OUT"; rm -rf "$OUT/data"; mkdir -p "$OUT/data"
TCK=$(getconf CLK_TCK)
ticks() { sed 's/^.*) //' /proc/$1/stat | awk '{print $12+$13}'; }
Xvfb $DPY -screen 0 1280x1024x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null; wait $XPID 2>/dev/null' EXIT
for i in $(seq 100); do xdpyinfo -display $DPY >/dev/null 2>&1 && break; sleep 0.05; done
DISPLAY=$DPY "$MAPTIME" "$OUT/map.out" "${TENFOLD_BIN:?set TENFOLD_BIN}" --data-dir "$OUT/data" --seed 1 \
    --autoplay ${STATS---stats} "$@" >/dev/null 2>"$OUT/stderr.log" &
LPID=$!
for i in $(seq 200); do grep -q '^MAP' "$OUT/map.out" 2>/dev/null && break; sleep 0.05; done
APID=$(awk '/^PID/{print $2}' "$OUT/map.out")
sleep 5
a=$(ticks $APID); xa=$(ticks $XPID); ta=$(date +%s.%N)
sleep 12
b=$(ticks $APID); xb=$(ticks $XPID); tb=$(date +%s.%N)
HWM=$(awk '/^VmHWM/{print $2}' /proc/$APID/status); RSS=$(awk '/^VmRSS/{print $2}' /proc/$APID/status)
THR=$(awk '/^Threads/{print $2}' /proc/$APID/status)
GL=$(grep -c 'dri\.so\|libLLVM' /proc/$APID/maps)
kill -TERM $APID; wait $LPID 2>/dev/null
awk -v a=$a -v b=$b -v xa=$xa -v xb=$xb -v t0=$ta -v t1=$tb -v hz=$TCK -v hwm=$HWM -v rss=$RSS -v thr=$THR -v gl=$GL \
    'BEGIN{printf "cpu_pct=%.2f xvfb_pct=%.2f hwm_kb=%d rss_kb=%d threads=%d gl_maps=%d\n", (b-a)/hz/(t1-t0)*100, (xb-xa)/hz/(t1-t0)*100, hwm, rss, thr, gl}' | tee "$OUT/result.txt"
grep -E '^(MAP|MAPN)' "$OUT/map.out" | tee -a "$OUT/result.txt"
grep -E '^(frames|frame CPU|draws)' "$OUT/stderr.log" | tee -a "$OUT/result.txt"
