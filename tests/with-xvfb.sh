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
for _ in $(seq 1 100); do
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
  # client list late. A window mapped before that (right after it announced
  # itself with _NET_SUPPORTING_WM_CHECK) is sometimes never managed.
  for _ in $(seq 1 100); do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '_NET_CLIENT_LIST(WINDOW)' && break
    sleep 0.05
  done
fi
"$@"
