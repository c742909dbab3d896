#!/usr/bin/env bash
# Start-up and resident memory of both stations on the embedded default with
# demo data and a day of 3,000 tickets, beside a bare Qt Widgets window showing
# Korean text, on one private X server. Each program is launched until its main
# window has been painted once (the station with its console and the day
# loaded), then ends; the three run in turn, so they share the machine's
# moments. Printed: the median time from exec to the end of that first paint,
# the median peak resident memory, and each station's ratio and difference to
# the bare window.
# Usage: bench/startup.sh <build dir>
set -euo pipefail
build="${1:?build dir}"
tmp="$(mktemp -d /tmp/chulha-startup.XXXXXX)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# A private X server: the same server for every program.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export XDG_RUNTIME_DIR="$tmp/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

work="$tmp/work"  # the quality container goes beside it, inside $tmp
"$build/tools/seed/chulha_seed" --work "$work" >/dev/null
touch "$work/test.txt"  # no update check: the start alone is measured

# Today's tickets up to 3,000, on today's schedule lines and trucks.
python3 - "$work/server_data/shipping.sqlite" <<'PY'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
today = datetime.date.today().isoformat()
lines = db.execute("SELECT code, scode, saho, hcode, hyun, bcode, bhap FROM yejung WHERE date = ?", (today,)).fetchall()
cars = [r[0] for r in db.execute("SELECT cno, name FROM car")] or ["1001"]
have, top = db.execute("SELECT COUNT(*), COALESCE(MAX(cono), 0) FROM songjang WHERE date = ?", (today,)).fetchone()
rows = []
for i in range(max(0, 3000 - have)):
    code, scode, saho, hcode, hyun, bcode, bhap = lines[i % len(lines)]
    time = "%02d%02d" % (6 + (i * 12) // 3000, i % 60)
    chek = 1 if i % 37 == 0 else 0
    rows.append((today, top + 1 + i, code, scode, saho, hcode, hyun, bcode, bhap, time, cars[i % len(cars)],
                 "김기사", 6.0, 1 + i // 300, chek, str(1 + i % 2)))
db.executemany("INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, time, cno, name, "
               "lube, nuge1, chek, bno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
db.commit()
print("tickets today: %d" % db.execute("SELECT COUNT(*) FROM songjang WHERE date = ?", (today,)).fetchone()[0])
PY

python3 - "$build" "$work" <<'PY'
import os, statistics, subprocess, sys, time
build, work = sys.argv[1], sys.argv[2]
programs = {
    "bare": [os.path.join(build, "bench/bare_window")],
    "dspch": [os.path.join(build, "dispatch/dspch"), "--work", work, "--exit-when-shown"],
    "rzelk": [os.path.join(build, "office/rzelk"), "--work", work, "--exit-when-shown"],
}
def launch(argv):
    # From exec to the line "painted" (said right after the first paint pass);
    # the peak resident memory of the whole run, which ends right after it.
    t0 = time.perf_counter_ns()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    painted = None
    for line in p.stdout:
        if line.strip() == b"painted":
            painted = (time.perf_counter_ns() - t0) / 1e6
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0 or painted is None:
        sys.exit("%s ended with status %d before it was painted" % (argv[0], status))
    return painted, usage.ru_maxrss / 1024.0  # MB
for argv in programs.values():
    launch(argv)  # the file cache warm for everyone
runs = 15
times = {k: [] for k in programs}
rss = {k: [] for k in programs}
names = list(programs)
for r in range(runs):
    for k in (names if r % 2 == 0 else names[::-1]):
        ms, mb = launch(programs[k])
        times[k].append(ms)
        rss[k].append(mb)
med = {k: statistics.median(times[k]) for k in programs}
mem = {k: statistics.median(rss[k]) for k in programs}
print("start-up, exec to the window painted (median of %d, in turn):" % runs)
print("  bare window %7.1f ms" % med["bare"])
for k in ("dspch", "rzelk"):
    print("  %-11s %7.1f ms   ratio %.2fx" % (k, med[k], med[k] / med["bare"]))
print("resident memory at the first paint (median peak RSS):")
print("  bare window %7.1f MB" % mem["bare"])
for k in ("dspch", "rzelk"):
    print("  %-11s %7.1f MB   +%.1f MB" % (k, mem[k], mem[k] - mem["bare"]))
PY
