#!/usr/bin/env bash
# Background sound as a reader hears it: a private PulseAudio server with a
# null sink runs inside the test and its monitor is recorded with parecord.
# The sample book's sound page, shown in the window, must be heard (the
# chime's loudness above a floor); a long sound on a page reached by a link
# must stop when Alt+Left goes back (silence after).
#   viewer_sound_xvfb_test.sh LEAFVIEW SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
sample=$(realpath "$2")/assets/sample-book
scratch=$(mktemp -d)
server= recorder= pid=
cleanup() {
  for p in $pid $recorder $server; do kill "$p" 2> /dev/null || true; done
  wait 2> /dev/null || true
  [ -n "${QUILLERY_KEEP_SOUND:-}" ] && echo "kept $scratch" >&2 || rm -rf "$scratch"
}
trap cleanup EXIT

for tool in pulseaudio parecord pactl python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
    exit 0
  fi
done

# The server: its own runtime folder and socket, nothing of the user's.
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse.sock
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-null-sink sink_name=quiet" \
  -L "module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse.sock auth-anonymous=1" \
  > "$scratch/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
if ! pactl info > /dev/null 2>&1; then
  echo "SKIP: the private sound server did not start: $(tail -n 3 "$scratch/server.log")"
  exit 0
fi
pactl set-default-sink quiet

# A short latency keeps the recorder taking the sound as it comes: with the
# default one it holds seconds back, which a stop then loses.
record() {  # record FILE: records the sink until stop_recording
  parecord --latency-msec=50 --device=quiet.monitor --file-format=wav --format=s16le --channels=1 --rate=22050 "$1" &
  recorder=$!
  for _ in $(seq 100); do [ -n "$(pactl list short source-outputs)" ] && break; sleep 0.1; done
  sleep 0.5
}
stop_recording() {
  kill -INT "$recorder"; wait_exit "$recorder" 30 "the recorder to end after SIGINT" || true; recorder=
}

# Loudness of FILE between FROM and TO seconds: the largest RMS (0..1) of
# its tenths of a second.
loudness() {  # loudness FILE FROM TO
  python3 - "$@" << 'PY'
import array, math, sys, wave
w = wave.open(sys.argv[1])
rate = w.getframerate()
frames = array.array("h", w.readframes(w.getnframes()))
start, end = max(int(float(sys.argv[2]) * rate), 0), max(int(float(sys.argv[3]) * rate), 0)
part, step = frames[start:end], rate // 10
windows = [part[i:i + step] for i in range(0, len(part), step)]
print("%.5f" % max([math.sqrt(sum(s * s for s in x) / len(x)) / 32768 for x in windows if x] or [0]))
PY
}
louder() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
seconds() { python3 -c "import wave,sys; w=wave.open(sys.argv[1]); print(w.getnframes()/w.getframerate())" "$1"; }

# Started in the page's folder: a page named on the command line makes its
# folder the root folder, which relative sound names start from.
start() {  # start PAGE
  (cd "$(dirname "$1")" && exec "$leafview" "$1") &
  pid=$!
  window=$(wait_window 60 "a window of the viewer (process $pid)" --pid "$pid" --onlyvisible --name .) || true
  [ -n "$window" ] || { fail "no window for $1"; finish ""; }
}
stop_viewer() { kill "$pid"; wait_exit "$pid" 30 "the viewer to end after SIGTERM" || true; pid=; }

floor=0.01

# The sample book's chime, heard as the page opens.
record "$scratch/chime.wav"
start "$sample/listen.html"
sleep 3
stop_recording
stop_viewer
level=$(loudness "$scratch/chime.wav" 0 60)
louder "$level" "$floor" || fail "the sample book's chime was not heard (loudness $level)"

# A long tone on a page reached by a link; Alt+Left while it plays.
mkdir -p "$scratch/book/sounds"
python3 - "$scratch/book/sounds/long.wav" << 'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 22050))) for i in range(22050 * 8)))
PY
cp "$sample/images/pages.gif" "$scratch/book/"
echo '<A HREF="tone.html"><IMG SRC="pages.gif" WIDTH=300 HEIGHT=300 BORDER=0></A><P>Start' > "$scratch/book/start.html"
echo '<BGSOUND SRC="sounds/long.wav"><P>A long tone' > "$scratch/book/tone.html"
start "$scratch/book/start.html"
sleep 1
record "$scratch/back.wav"
xdotool mousemove --window "$window" 150 150 click 1
sleep 2
focus_keys 20 "$window" key alt+Left
sleep 2.5
stop_recording
length=$(seconds "$scratch/back.wav")
playing=$(loudness "$scratch/back.wav" 0.5 2)
after=$(loudness "$scratch/back.wav" "$(awk -v l="$length" 'BEGIN { print l - 1.5 }')" "$length")
louder "$playing" "$floor" || fail "the long tone was not heard (loudness $playing)"
louder "$floor" "$after" || fail "the tone went on after Back (loudness $after)"
stop_viewer
pgrep -f "$scratch/book/sounds/long.wav" > /dev/null && fail "a player of the tone is still running"

finish "background sound: heard, and stopped by Back"
