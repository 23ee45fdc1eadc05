#!/bin/bash
# Start-up and idle figures of one Tenfold binary, one run.   usage: startidle.sh BIN LABEL [DISPLAY_NO]
# TF_DATA_FROM=DIR starts from a copy of that data folder (say, one where the tutorial is done: a fresh folder
# opens on the tutorial, whose hand animates until the player acts, so it is not idle).
# TF_CLICK="X Y" clicks there (window coordinates) 3 s after the map, and the idle window starts 3 s later.
# Needs maptime (see README.txt) and presenttap.so (presenttap.c: presents through the renderer or straight to
# the window surface) built next to this script, and perf (uprobes, as root).
#   exec -> map      maptime: CLOCK_MONOTONIC from just before exec to MapNotify of the pid's first top-level
#   exec -> playable first present (presenttap) after tenfold::GameState::MakeGameHud returned to the
#                    loop (uprobe in the group probe_tfidle, so it never clashes with run1.sh's probe_tenfold)
#   loading done     the uprobe on tenfold::SplashState::OnLoadingCompleted
#   idle             utime+stime of the process over 20 s from 5 s after the map, no input; presents in it
# Appends one line of key=value results to $PEERS_DIR/results/startidle.txt. Every process started here is
# stopped here, by PID.
set -u
BIN=$(readlink -f "$1"); LABEL=$2; DPY=:${3:-181}
HERE=$(cd "$(dirname "$0")" && pwd)
D=${PEERS_DIR:-$HERE/out}; R=$D/results; mkdir -p $R
TCK=$(getconf CLK_TCK)
now() { date +%s.%N; }
ticks() { sed 's/^.*) //' /proc/$1/stat | awk '{print $12+$13}'; }
# CPU nanoseconds of every thread (schedstat), finer than the 10 ms ticks of utime+stime.
cpuns() { cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{s+=$1} END{printf "%.0f", s}'; }
XPID=; LPID=; APID=; PP=; HOMEDIR=; BPID=
cleanup() {
  [ -n "$APID" ] && kill -0 $APID 2>/dev/null && { kill $APID; for i in $(seq 30); do kill -0 $APID 2>/dev/null || break; sleep 0.1; done; }
  [ -n "$LPID" ] && wait $LPID 2>/dev/null
  [ -n "$PP" ] && kill -0 $PP 2>/dev/null && { kill -INT $PP; wait $PP 2>/dev/null; }
  [ -n "$BPID" ] && kill $BPID 2>/dev/null
  [ -n "$XPID" ] && { kill $XPID 2>/dev/null; wait $XPID 2>/dev/null; }
  [ -n "$HOMEDIR" ] && rm -rf "$HOMEDIR"
}
trap cleanup EXIT

# Probes by address: the symbols are there without debug info, perf's name lookup is not.
addr() { nm "$BIN" | awk -v s="$1" '$3==s && $2=="T"{print "0x"$1; exit}'; }
LOADA=$(addr _ZN7tenfold11SplashState18OnLoadingCompletedEv); HUDA=$(addr _ZN7tenfold9GameState11MakeGameHudEv)
perf probe -q -d 'probe_tfidle:*' >/dev/null 2>&1
perf probe -q -x "$BIN" -a "probe_tfidle:tfload=$LOADA" -a "probe_tfidle:tfhud=$HUDA" || { echo "no probes"; exit 1; }

Xvfb $DPY -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for i in $(seq 100); do xdpyinfo -display $DPY >/dev/null 2>&1 && break; sleep 0.05; done
HOMEDIR=$(mktemp -d $D/home.XXXXXX); mkdir -m 700 $HOMEDIR/run $HOMEDIR/data
[ -n "${TF_DATA_FROM:-}" ] && cp -a "$TF_DATA_FROM"/. $HOMEDIR/data/ && rm -f $HOMEDIR/data/tenfold.lock
ENVV=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DBUS_SESSION_BUS_ADDRESS HOME=$HOMEDIR XDG_RUNTIME_DIR=$HOMEDIR/run
      DISPLAY=$DPY)
BUSOUT=$("${ENVV[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
BPID=$(echo "$BUSOUT" | sed -n 2p); ENVV+=(DBUS_SESSION_BUS_ADDRESS=$(echo "$BUSOUT" | sed -n 1p))

perf record -q -e probe_tfidle:tfload -e probe_tfidle:tfhud -k CLOCK_MONOTONIC -a -o $R/probe-$LABEL.data >/dev/null 2>&1 &
PP=$!; sleep 1
OUT=$R/map-$LABEL.out; TAP=$R/tap-$LABEL.txt; rm -f $OUT $TAP
"${ENVV[@]}" FRAMETAP_OUT=$TAP LD_PRELOAD=$HERE/${TAP_SO:-presenttap.so} $HERE/maptime $OUT "$BIN" --data-dir $HOMEDIR/data \
  --seed ${TF_SEED:-1} 2>$R/stderr-$LABEL.log >/dev/null &
LPID=$!
for i in $(seq 600); do grep -q '^MAP\|^EXIT' $OUT 2>/dev/null && break; sleep 0.05; done
APID=$(awk '/^PID/{print $2}' $OUT); MAPMS=$(awk '/^MAP /{print $2}' $OUT)
[ -z "$MAPMS" ] && { echo "no window"; cat $OUT; exit 1; }
if [ -n "${TF_CLICK:-}" ]; then
  sleep 3
  WID=$(DISPLAY=$DPY xdotool search --pid $APID | tail -1)
  DISPLAY=$DPY xdotool mousemove --window $WID $TF_CLICK click 1
  sleep 3
else
  sleep 5
fi
a=$(ticks $APID); na=$(cpuns $APID); ta=$(now); pa=$(wc -l < $TAP)
sleep 20
b=$(ticks $APID); nb=$(cpuns $APID); tb=$(now); pb=$(wc -l < $TAP)
IDLE=$(awk -v a=$a -v b=$b -v t0=$ta -v t1=$tb -v hz=$TCK 'BEGIN{printf "%.3f", (b-a)/hz/(t1-t0)*100}')
IDLENS=$(awk -v a=$na -v b=$nb -v t0=$ta -v t1=$tb 'BEGIN{printf "%.4f", (b-a)/1e9/(t1-t0)*100}')
HWM=$(awk '/^VmHWM/{print $2}' /proc/$APID/status)
import -display $DPY -window root $R/idle-$LABEL.png 2>/dev/null
kill -INT $PP; wait $PP 2>/dev/null; PP=
T0=$(awk '/^T0/{print $2}' $OUT)
EV=$(perf script -i $R/probe-$LABEL.data -F time,event 2>/dev/null)
HUDT=$(echo "$EV" | awk '/tfhud/{gsub(":","",$1); print $1*1000; exit}')
LOADT=$(echo "$EV" | awk '/tfload/{gsub(":","",$1); print $1*1000; exit}')
# (empty where the compiler folded the handler into its caller: then only the HUD probe fires)
LOADMS=$([ -n "$LOADT" ] && awk -v a=$T0 -v b=$LOADT 'BEGIN{printf "%.0f",b-a}')
PLAYMS=$(awk -v a=$T0 -v h=$HUDT '$1=="P" && $2>h {printf "%.0f", $2-a; exit}' $TAP)
FIRSTP=$(awk -v a=$T0 '$1=="P"{printf "%.0f", $2-a; exit}' $TAP)
perf probe -q -d 'probe_tfidle:*' >/dev/null 2>&1
echo "run=$LABEL map_ms=$MAPMS first_present_ms=$FIRSTP load_done_ms=$LOADMS playable_ms=$PLAYMS idle_pct=$IDLE idle_sched_pct=$IDLENS idle_presents=$((pb-pa)) hwm_kb=$HWM bin=$BIN" |
  tee -a $R/startidle.txt
