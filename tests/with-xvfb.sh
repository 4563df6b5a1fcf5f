#!/bin/bash
# Runs a command on a fresh virtual X display with an EWMH window manager.
# Usage: with-xvfb.sh [--no-wm] [--xvfb-arg ARG]... command [args...]
set -euo pipefail
wm=1
xvfb_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-wm) wm=0; shift ;;
    --xvfb-arg) xvfb_args+=("$2"); shift 2 ;;
    *) break ;;
  esac
done
tmp=$(mktemp -d)
# -noreset: without a window manager the server would otherwise reset (and
# refuse connections for a moment) each time its last client leaves.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset "${xvfb_args[@]}" >"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
cleanup() {
  [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# The waits below allow a machine many times slower than a quiet one.
for _ in $(seq 1 400); do
  [[ -s "$tmp/display" ]] && break
  sleep 0.05
done
if [[ ! -s "$tmp/display" ]]; then
  echo "with-xvfb: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
if [[ $wm -eq 1 ]]; then
  openbox --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  # Wait until the window manager has finished starting: it publishes its
  # client list before its start is over, and a window mapped in that time
  # is sometimes never managed. A probe window it takes on shows that it
  # handles map requests; the probe is mapped anew until it does.
  client_count() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | wc -l
  }
  for _ in $(seq 1 10); do
    xev -geometry 10x10 >/dev/null 2>&1 &
    probe_pid=$!
    managed=0
    for _ in $(seq 1 40); do
      [[ $(client_count) -gt 0 ]] && { managed=1; break; }
      sleep 0.05
    done
    kill "$probe_pid" 2>/dev/null || true
    wait "$probe_pid" 2>/dev/null || true
    # The next client gets the probe's window ids: the manager lets go of
    # the probe first.
    for _ in $(seq 1 400); do
      [[ $(client_count) -eq 0 ]] && break
      sleep 0.05
    done
    [[ $managed -eq 1 ]] && break
    echo "with-xvfb: the window manager did not take the probe window on" >&2
  done
fi
status=0
"$@" || status=$?
if [[ $status -ne 0 && -s "$tmp/wm.log" ]]; then
  echo "with-xvfb: window manager log:" >&2
  cat "$tmp/wm.log" >&2
fi
exit "$status"
