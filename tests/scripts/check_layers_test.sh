#!/usr/bin/env bash
# Runs scripts/check-layers on small trees of three modules and on the real one, and expects it to
# pass an include that the modules declare and to name the file of one that they do not.
#   check_layers_test.sh CHECK_LAYERS
set -euo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# high reaches low and, through it, the core; side is declared above high but is not among its uses.
modules='tarmavion_module(engine/core)
tarmavion_module(low USES engine/core)
tarmavion_module(side USES engine/core)
# A declaration may run over two lines.
tarmavion_module(high
    USES low)'

# Each case: what the check should say ("" when it passes) | the file | its one line | a module
# added at the end of the list.
cases=(
    '|high/a.cpp|#include "high/b.h"|'
    '|high/a.cpp|#include "low/l.h"|'
    '|high/a.cpp|#include "engine/core/c.h"|'
    '|low/rules/r.h|#include "engine/core/c.h"|'
    'high/a.cpp:1: high may not include side/s.h: side is not among its uses|high/a.cpp|#include "side/s.h"|'
    'low/l.cpp:1: low may not include high/b.h: high stands above it|low/l.cpp|#include "high/b.h"|'
    'stray/x.h: this file belongs to no module|stray/x.h|#include "low/l.h"|'
    'low/a.cpp:1: write l.h with its path from src/|low/a.cpp|#include "l.h"|'
    'low/rules/r.h:1: rules need only engine/core|low/rules/r.h|#include "low/l.h"|'
    'high/a.cpp:1: AL/al.h belongs in engine/audio|high/a.cpp|#include <AL/al.h>|'
    'CMakeLists.txt: early uses late, which is not declared above it|high/a.cpp||tarmavion_module(early USES late)'
    'CMakeLists.txt: low is declared twice|high/a.cpp||tarmavion_module(low)'
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r expected file line extra <<<"$entry"
    tree=$scratch/src
    rm -rf "$tree"
    mkdir -p "$tree"/{engine/core,low,side,high}
    printf '%s\n%s\n' "$modules" "$extra" >"$tree/CMakeLists.txt"
    touch "$tree"/engine/core/c.h "$tree"/low/l.h "$tree"/side/s.h "$tree"/high/b.h
    mkdir -p "$(dirname "$tree/$file")"
    printf '%s\n' "$line" >>"$tree/$file"

    said=$("$check" "$tree" 2>&1) && passed=yes || passed=no
    if [[ -z $expected && ($passed == no || -n $said) ]]; then
        printf 'refused %s in %s:\n%s\n\n' "$line" "$file" "$said"
        failures=$((failures + 1))
    elif [[ -n $expected && ($passed == yes || $said != "$tree/$expected") ]]; then
        printf 'for %s in %s, expected %s\nbut it said:\n%s\n\n' "$line" "$file" "$expected" "$said"
        failures=$((failures + 1))
    fi
done

if ! said=$("$check" 2>&1); then
    printf 'the tree itself leaves its layers:\n%s\n' "$said"
    failures=$((failures + 1))
fi
((failures == 0))
