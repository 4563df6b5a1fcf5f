#!/bin/bash
# Plants badly formatted C++ in a small git repository beside the real
# .clang-format and checks that scripts/check-format.sh rejects it where a
# change touches it and leaves old lines alone.
set -uo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.com
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.com
repo=$work/repo
failures=0

good='int Sum(int a, int b) { return a + b; }'
bad='int  Sum( int a,int b ){return a+b;}'

commit() { git -C "$repo" add -A && git -C "$repo" commit -qm "$1"; }

# A repository whose main holds one old, badly formatted file, then a branch.
fresh() {
  rm -rf "$repo"
  mkdir -p "$repo/scripts" "$repo/base"
  git -C "$repo" init -q -b main
  cp "$source/.clang-format" "$repo/"
  cp "$source/scripts/check-format.sh" "$repo/scripts/"
  printf '%s\n\n%s\n' "$bad" "$good" > "$repo/base/Old.cpp"
  commit "old code"
}

# expect <want: pass|fail> <case>
expect() {
  local want=$1 name=$2 got
  if "$repo/scripts/check-format.sh" > "$work/out" 2>&1; then got=pass; else got=fail; fi
  if [[ $got != "$want" ]]; then
    echo "FAILED: $name: wanted $want, got $got"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

fresh
git -C "$repo" checkout -q -b work
expect pass "no change"
printf '%s\n' "$good" >> "$repo/base/Old.cpp"
expect pass "a well formatted line added to a file with old bad lines"
printf '%s\n' "$bad" > "$repo/base/New.cpp"
expect fail "a planted badly formatted new file, not yet committed"
commit "new file"
expect fail "the planted file committed on the branch"
git -C "$repo" rm -q base/New.cpp && commit "gone"
expect pass "the planted file removed again"
git -C "$repo" mv base/Old.cpp base/Renamed.cpp && commit "renamed"
expect pass "an old file renamed unchanged"
sed -i "1a $bad" "$repo/base/Renamed.cpp"
expect fail "a bad line added to a tracked file, uncommitted"
printf '%s\n' "$bad" > "$repo/base/Planted.h"
git -C "$repo" checkout -q -- base/Renamed.cpp
expect fail "a planted badly formatted header"
rm "$repo/base/Planted.h"

# On main, as a clean clone of main has it: everything since main last took
# a branch counts, not the last commit only.
fresh
printf '%s\n' "$bad" > "$repo/base/Last.cpp" && commit "bad last commit on main"
expect fail "on main: a bad file in the last commit"
printf '%s\n' "$good" > "$repo/base/Next.cpp" && commit "good commit on top"
expect fail "on main: a bad file in an earlier commit than the last"
git -C "$repo" checkout -q -b side
printf '%s\n' "$good" > "$repo/base/Side.cpp" && commit "good commit on a branch"
git -C "$repo" checkout -q main
git -C "$repo" merge -q --no-ff -m "merge the branch" side
expect pass "on main: the bad file came before main took the branch"
git -C "$repo" checkout -q -b bad-side
printf '%s\n' "$bad" > "$repo/base/BadSide.cpp" && commit "bad commit on a branch"
printf '%s\n' "$good" > "$repo/base/Later.cpp" && commit "good commit on top of it"
git -C "$repo" checkout -q main
git -C "$repo" merge -q --no-ff -m "merge the bad branch" bad-side
printf '%s\n' "$good" > "$repo/base/Top.cpp" && commit "good commit on main"
expect fail "on main: a merged branch's bad commit under good ones"

[[ $failures -eq 0 ]] && echo "format check: all planted cases judged right"
exit $(( failures > 0 ))
