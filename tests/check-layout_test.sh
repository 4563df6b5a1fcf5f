#!/bin/bash
# Plants include violations in small trees and checks that check-layout.sh
# rejects each of them and accepts the allowed includes.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check-layout.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect <want: pass|fail> <file> <included path>
expect() {
  local want=$1 file=$2 included=$3 tree
  tree=$(mktemp -d "$work/tree.XXXXXX")
  mkdir -p "$tree"/{platform,base,model,ui/kit,ui/indicator,ui/testing,app}
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$included" > "$tree/$file"
  if "$check" "$tree" > "$tree/out" 2>&1; then got=pass; else got=fail; fi
  if [[ $got != "$want" ]]; then
    echo "FAILED: $file including $included: wanted $want, got $got"
    cat "$tree/out"
    failures=$((failures + 1))
  fi
}

expect fail model/Entry.h             ui/kit/Forms.h
expect fail base/Text.cpp             model/Log.h
expect pass ui/indicator/Indicator.h  ui/kit/Forms.h
expect pass ui/kit/Refresher.cpp      ui/kit/PrivateMessages.h
expect pass ui/kit/Forms.cpp          model/Log.h
expect fail ui/kit/Forms.cpp          ui/indicator/Indicator.h
expect fail ui/kit/Icons.h            ui/testing/TestApplication.h
expect pass ui/kit/Forms_test.cpp     ui/testing/TestApplication.h
expect fail ui/kit/Forms_test.cpp     ui/indicator/Indicator.h

[[ $failures -eq 0 ]] && echo "layout check: all planted cases judged right"
exit $(( failures > 0 ))
