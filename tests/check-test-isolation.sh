#!/bin/bash
# Checks that every test runs isolated from the user and from other runs:
# each CMakeLists.txt registers tests through kairon_add_test (which runs
# them through tests/isolated.sh), and the runner gives each run fresh private
# HOME and XDG folders, an IPC namespace of its own, none of the user's
# display, bus or session, and removes its folders and shared objects
# afterwards.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
fail() { echo "isolation: $*"; status=1; }

# Build trees and the checkouts of other branches kept inside are not ours.
while IFS= read -r hit; do
  fail "a test registered past the runner: $hit"
done < <(cd "$root" && grep -rn --exclude-dir=.worktrees --include=CMakeLists.txt --include='*.cmake' -E '(^|[^_a-z])add_test[[:space:]]*\(' . \
           | grep -v '^\./cmake/KaironTesting\.cmake:' | grep -v '^\./build')

probe() { # prints what a test sees
  env -i PATH="$PATH" HOME=/home/real-user XDG_CONFIG_HOME=/home/real-user/.config DISPLAY=:0 \
      SESSION_MANAGER=local/real XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/bus \
      "$root/tests/isolated.sh" prefix-probe bash -c '
    for v in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR; do
      d=${!v:-}; [[ -d $d && -z $(ls -A "$d") ]] || echo "bad $v=$d"; echo "dir $d"
    done
    [[ $(stat -c %a "$XDG_RUNTIME_DIR") == 700 ]] || echo "bad runtime mode"
    echo "ns $KAIRON_IPC_NAMESPACE"
    echo "bus $DBUS_SESSION_BUS_ADDRESS"
    for v in DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP; do [[ -z ${!v+x} ]] || echo "bad $v kept"; done
    touch "$HOME/left-behind"
    shared=/dev/shm/kairon-$(id -u)-$KAIRON_IPC_NAMESPACE
    mkdir "$shared" && touch "$shared/lock" "$shared-TMPRCommonArea" && echo "dir $shared" && echo "dir $shared-TMPRCommonArea"
    exit 7'
}
first=$(probe); first_status=$?
second=$(probe)
[[ $first_status -eq 7 ]] || fail "the runner did not pass the exit code on (got $first_status)"
grep '^bad' <<<"$first" | while IFS= read -r line; do echo "isolation: $line"; done
grep -q '^bad' <<<"$first" && status=1
grep -q '/home/real-user\|/run/user/bus' <<<"$first" && fail "the user's folders or bus reached the test"
ns1=$(grep '^ns ' <<<"$first"); ns2=$(grep '^ns ' <<<"$second")
[[ $ns1 == "ns prefix-probe-"?* ]] || fail "namespace without the prefix: $ns1"
[[ $ns1 != "$ns2" ]] || fail "two runs shared the namespace $ns1"
[[ $(grep '^dir ' <<<"$first") != "$(grep '^dir ' <<<"$second")" ]] || fail "two runs shared their folders"
while read -r _ dir; do
  [[ ! -e $dir ]] || fail "folder left behind: $dir"
done < <(grep '^dir ' <<<"$first")
exit $status
