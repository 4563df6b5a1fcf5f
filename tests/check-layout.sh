#!/bin/bash
# Checks the folder layering: a folder includes only itself and the folders
# below it. Order, bottom to top: platform, base, model, tracking, reports,
# automation, ui, app. hook/ may use platform/ only; tools/ may use anything
# but app/. Inside ui/, kit/ holds what every window uses and includes no
# other ui/ folder (its tests may use the shared fixtures in ui/testing/).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers=(platform base model tracking reports automation ui app)
# Ranks looked up without a subshell: a fork per include made this check one
# of the slowest tests.
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

allowed() { # <includer folder> <included folder>
  local from=$1 to=$2
  case $from in
    hook) [[ $to == hook || $to == platform ]]; return ;;
    tools) [[ $to != app ]]; return ;;
    tests) return 0 ;;
  esac
  local rf=${rank[$from]:--1} rt=${rank[$to]:--1}
  (( rf >= 0 && rt >= 0 && rt <= rf ))
}

kit_allows() { # <including file> <included path>
  local file=$1 path=$2
  [[ $path != ui/* || $path == ui/kit/* ]] && return 0
  [[ $file == *_test.cpp && $path == ui/testing/* ]]
}

status=0
cd "$root" || exit 2
while IFS= read -r -d '' file; do
  from=${file%%/*}
  while IFS= read -r line; do
    to=${line#*\"}; to=${to%%/*}
    [[ -d $to ]] || continue
    if ! allowed "$from" "$to"; then
      echo "layout: $file includes $to/: ${line}"
      status=1
    elif [[ $file == ui/kit/* ]]; then
      path=${line#*\"}; path=${path%%\"*}
      if ! kit_allows "$file" "$path"; then
        echo "layout: $file (ui/kit/) includes $path: ${line}"
        status=1
      fi
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$file")
done < <(find platform base model tracking reports automation ui app hook tools \
              -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
exit $status
