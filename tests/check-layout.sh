#!/bin/bash
# Checks the folder layering: a folder includes only itself and the folders
# below it. Order, bottom to top: platform, base, model, tracking, reports,
# automation, ui, app. hook/ may use platform/ only; tools/ may use anything
# but app/.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers=(platform base model tracking reports automation ui app)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
  done
  echo -1
}

allowed() { # <includer folder> <included folder>
  local from=$1 to=$2
  case $from in
    hook) [[ $to == hook || $to == platform ]]; return ;;
    tools) [[ $to != app ]]; return ;;
    tests) return 0 ;;
  esac
  local rf rt
  rf=$(rank "$from"); rt=$(rank "$to")
  (( rf >= 0 && rt >= 0 && rt <= rf ))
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
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$file")
done < <(find platform base model tracking reports automation ui app hook tools \
              -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
exit $status
