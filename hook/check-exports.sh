#!/bin/bash
# Checks that a hook library exports SetHook and UnHook and nothing else.
# Usage: check-exports.sh <library>
set -euo pipefail
exported=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
if [[ $exported != "SetHook UnHook " ]]; then
  echo "hook exports: expected 'SetHook UnHook', found '${exported}'" >&2
  exit 1
fi
