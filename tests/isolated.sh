#!/bin/bash
# Runs one test in a world of its own, whatever the desktop of the user who
# runs it has installed or running:
# - a fresh HOME and XDG folders (config, data, cache, runtime), removed
#   afterwards, so no test reads or writes the user's files (a file dialog,
#   for one, keeps its history in the config folder);
# - an IPC namespace unique to this run, so two runs of one test at once
#   (two build trees, two checkouts) never meet each other's lock and shared
#   objects, and what a run leaves there (a program killed by its test, a
#   lock folder) is removed with its folders;
# - no display, session bus, session manager or desktop session of the
#   user's: a test that needs a display gets its own from with-xvfb.sh, one
#   that needs a bus starts its own.
# Usage: isolated.sh <IPC namespace prefix> command [args...]
set -euo pipefail
prefix=$1
shift
root=$(mktemp -d "${TMPDIR:-/tmp}/kairon-test.XXXXXXXX")
# The folder's random part is unique among the runs that exist at one time.
export KAIRON_IPC_NAMESPACE=$prefix-${root##*.}
shared=/dev/shm/kairon-$(id -u)-$KAIRON_IPC_NAMESPACE
trap 'rm -rf "$root" "$shared" "$shared"-*' EXIT
for folder in home config data cache runtime; do mkdir -m 700 "$root/$folder"; done
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data
export XDG_CACHE_HOME=$root/cache XDG_RUNTIME_DIR=$root/runtime
# A bus address where no bus listens: no client falls back to the user's bus.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$root/runtime/no-bus
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE \
      XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
      QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
status=0
"$@" || status=$?
exit $status
