#!/usr/bin/env bash
# Rewrites the golden pictures in tests/golden from the game as it now looks, on purpose (after a change of
# look): builds the flow tests, draws every screen in two separate runs, stops unless both runs drew the
# same bytes, then copies the pictures in and lists what changed. Review the pictures, then commit them.
#
# Usage: scripts/update-golden.sh [PRESET]   (PRESET defaults to dev)
set -euo pipefail
cd "$(dirname "$0")/.."

PRESET=${1:-dev}
GOLDEN=tests/golden
FILTER='Screens/GoldenPictureTest.*'
BINARY=build/$PRESET/tenfold_flows_tests

# No display needed: the pictures come from SDL's software renderer on a surface.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)" --target tenfold_flows_tests

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for run in first second; do
    if ! TENFOLD_GOLDEN_UPDATE="$work/$run" "$BINARY" --gtest_filter="$FILTER" >"$work/$run.log" 2>&1; then
        cat "$work/$run.log"
        echo "update-golden: drawing the screens failed (above); $GOLDEN is unchanged" >&2
        exit 1
    fi
done

shopt -s nullglob
drawn=("$work"/first/*.png)
if [ ${#drawn[@]} -eq 0 ]; then
    echo "update-golden: no picture was drawn (is the filter $FILTER still right?)" >&2
    exit 1
fi
for picture in "${drawn[@]}"; do
    name=$(basename "$picture")
    if ! cmp -s "$picture" "$work/second/$name"; then
        echo "update-golden: $name came out different in two runs of the same build: something in the" \
             "scene is not seeded or not at a fixed frame; $GOLDEN is unchanged" >&2
        exit 1
    fi
done

mkdir -p "$GOLDEN"
changed=0
for picture in "${drawn[@]}"; do
    name=$(basename "$picture")
    target=$GOLDEN/$name
    size=$(stat -c %s "$picture")
    if [ ! -f "$target" ]; then
        status=new
    elif cmp -s "$picture" "$target"; then
        status=unchanged
    else
        status=changed
    fi
    [ "$status" = unchanged ] || changed=$((changed + 1))
    cp "$picture" "$target"
    printf '  %-9s %-28s %7d bytes\n' "$status" "$name" "$size"
done
for target in "$GOLDEN"/*.png; do
    if [ ! -f "$work/first/$(basename "$target")" ]; then
        printf '  %-9s %-28s no screen draws it any more: git rm it\n' stale "$(basename "$target")"
    fi
done
echo "update-golden: $changed of ${#drawn[@]} pictures new or changed in $GOLDEN (byte-identical over two runs)"
