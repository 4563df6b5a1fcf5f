#!/bin/bash
# Checks that the C++ lines a change touches follow .clang-format.
#
# The change is everything between a base commit and the working tree:
# the branch since it left main (the merge-base with main, or origin/main);
# on main itself (as a clean clone of main has it), all that main took since
# it last took a branch: the newest merge on its first-parent chain and every
# commit on top of it, against the merge's first parent, so no commit of a
# landing goes unjudged because a later one came on top (without any merge,
# everything after the first commit). Uncommitted and new untracked files
# count too. Only the lines the change adds or
# alters are judged (a renamed file only where its text changed), so that
# touching an old file does not ask for formatting the rest of it.
#
# Usage: check-format.sh [<base commit>]. Exits 1 and shows clang-format's
# complaints when a touched line is formatted otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}

if ! git rev-parse --git-dir > /dev/null 2>&1; then
  echo "format check: not a git checkout, nothing to compare"
  exit 0
fi

base=${1:-}
if [[ -z $base ]]; then
  head=$(git rev-parse HEAD)
  for main in main origin/main; do
    if git rev-parse -q --verify "$main^{commit}" > /dev/null; then
      fork=$(git merge-base HEAD "$main" || true)
      [[ -n $fork && $fork != "$head" ]] && base=$fork && break
    fi
  done
  if [[ -z $base ]]; then
    merge=$(git rev-list --first-parent --merges -n 1 HEAD)
    if [[ -n $merge ]]; then
      base=$merge^1
    else
      # A shallow clone's first commit is where its history starts.
      base=$(git rev-list --first-parent --max-parents=0 HEAD | head -n 1)
    fi
  fi
fi

status=0
judge() { # <file> [--lines=a:b ...]
  local file=$1
  shift
  "$format" --dry-run -Werror "$@" "$file" || status=1
}

# "<file> --lines=<first>:<last>" for every hunk that adds lines.
ranges=$(git diff -M -U0 --no-color --diff-filter=d "$base" -- '*.cpp' '*.h' | awk '
  /^\+\+\+ / { file = substr($2, 3); next }
  /^@@ / {
    split($3, added, ",")
    first = substr(added[1], 2)
    count = (2 in added) ? added[2] : 1
    if (count > 0) print file " --lines=" first ":" (first + count - 1)
  }')
while read -r file; do
  [[ -n $file ]] || continue
  mapfile -t lines < <(awk -v f="$file" '$1 == f { print $2 }' <<< "$ranges")
  judge "$file" "${lines[@]}"
done < <(awk '{ print $1 }' <<< "$ranges" | sort -u)

while IFS= read -r -d '' file; do
  judge "$file"
done < <(git ls-files -z --others --exclude-standard -- '*.cpp' '*.h')

if [[ $status -ne 0 ]]; then
  echo "format check: the lines above differ from .clang-format (against $base);" \
       "git diff -U0 $base | clang-format-diff-14 -p1 -i mends them"
fi
exit $status
