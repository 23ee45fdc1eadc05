#!/bin/bash
# Where a window run's SDL time goes, by our caller: SDL_RENDER_BATCHING=0 makes SDL run each draw when it is made,
# so its unnamed addresses (256-byte blocks, see sdlprofile.sh) are charged to the renderer function that asked.
# usage: sdlcallers.sh TENFOLD_BIN OUT_DIR   (DPY=:236 by default; needs xvfb, x11-utils, linux-perf)
BIN=$1; D=$2; DPY=${DPY:-:236}
rm -rf "$D"; mkdir -p "$D/data"
Xvfb $DPY -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & XP=$!
trap 'kill $XP 2>/dev/null; wait $XP 2>/dev/null' EXIT
for i in $(seq 100); do xdpyinfo -display $DPY >/dev/null 2>&1 && break; sleep 0.05; done
SDL_RENDER_BATCHING=0 DISPLAY=$DPY "$BIN" --data-dir "$D/data" --seed 1 --autoplay >/dev/null 2>"$D/err.log" & AP=$!
sleep 5
perf record -F 999 --call-graph dwarf,16384 -p $AP -o "$D/perf.data" -- sleep 8 >/dev/null 2>&1
kill $AP; wait $AP 2>/dev/null
perf script -i "$D/perf.data" -F ip,sym,dso 2>/dev/null > "$D/script.txt"
python3 - "$D/script.txt" <<'PY'
import re,sys,collections
blocks=open(sys.argv[1]).read().split('\n\n')
leaf=collections.Counter(); caller=collections.Counter(); pair=collections.Counter(); tot=0
for b in blocks:
    lines=[l.strip() for l in b.strip().split('\n') if l.strip()]
    if not lines: continue
    tot+=1
    fr=[]
    for l in lines:
        m=re.match(r'([0-9a-f]+)\s+(.*)\s+\((.*)\)$',l)
        if m: fr.append((m.group(1),m.group(2),m.group(3)))
    if not fr: continue
    ip,sym,dso=fr[0]
    name = ('SDL+%x'%(int(ip,16)>>8<<8)) if 'SDL2' in dso else dso.split('/')[-1].split('.')[0]+' '+sym[:50]
    leaf[name]+=1
    ours=next((s for _,s,d in fr if 'tenfold' in d and 'SdlRenderer' in s or 'TintCache' in s or 'SceneCollector' in s or 'DamageTracker' in s or 'DrawList' in s), None)
    if 'SDL2' in dso:
        c=next((s[:60] for _,s,d in fr if 'tenfold' in d), '?')
        pair[(name,c)]+=1
    c=[s for _,s,d in fr if 'tenfold' in d]
    for top in ['SdlApplication::Present','SdlRenderer::UpdateLayer','SdlRenderer::FindDamage','SceneCollector::Collect','DrawList::Fingerprint','World::Frame','DamageTracker::Finish','SdlRenderer::DrawArea','TintCache::Make','SdlApplication::PumpEvents']:
        if any(top in s for s in c): caller[top]+=1
print('samples',tot)
print('-- leaf'); [print('%6.2f %s'%(v*100/tot,k)) for k,v in leaf.most_common(22)]
print('-- inclusive'); [print('%6.2f %s'%(v*100/tot,k)) for k,v in caller.most_common()]
print('-- SDL leaf x our caller'); [print('%6.2f %s <- %s'%(v*100/tot,k[0],k[1])) for k,v in pair.most_common(25)]
PY
