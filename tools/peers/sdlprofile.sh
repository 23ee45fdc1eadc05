#!/bin/bash
# Where a window run's time goes when libSDL2 has no symbols: perf samples 8 s of --autoplay (5 s after
# start) and buckets SDL's addresses by 256-byte block (d68xx: SDL_FillRect's SSE loop; 843xx-845xx: blended
# fills; c73xx-c74xx: the generic modulating blit; 9e0xx-9efxx: the alpha-blending blits).
# usage: sdlprofile.sh TENFOLD_BIN OUT_DIR   (DPY=:234 by default)
set -u
BIN=$1; D=$2; DPY=${DPY:-:234}
rm -rf "$D"; mkdir -p "$D/data"
Xvfb $DPY -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & XP=$!
trap 'kill $XP 2>/dev/null; wait $XP 2>/dev/null' EXIT
for i in $(seq 100); do xdpyinfo -display $DPY >/dev/null 2>&1 && break; sleep 0.05; done
DISPLAY=$DPY "$BIN" --data-dir "$D/data" --seed 1 --autoplay >/dev/null 2>"$D/err.log" & AP=$!
sleep 5
perf record -F 999 --call-graph dwarf,16384 -p $AP -o "$D/perf.data" -- sleep 8 >/dev/null 2>&1
kill $AP; wait $AP 2>/dev/null
perf report -i "$D/perf.data" --no-children --sort dso,sym --stdio -g none 2>/dev/null | grep '%' | grep -v '^#' |
python3 -c '
import re, sys, collections
b = collections.Counter()
for l in sys.stdin:
    m = re.match(r"\s*([\d.]+)%\s+(\S+)\s+\[.\]\s+(\S+)", l)
    if not m: continue
    pct, dso, sym = float(m.group(1)), m.group(2), m.group(3)
    b[("SDL+%x" % (int(sym, 16) >> 8 << 8)) if "SDL2" in dso and sym.startswith("0x") else dso.split(".")[0] + " " + sym[:40]] += pct
for k, v in b.most_common(25): print("%6.2f %s" % (v, k))'
