#!/usr/bin/env bash
# Fails when any C++ source or header differs from what clang-format (the root .clang-format) would
# write. Reformats nothing: it lists the files to run clang-format -i on, then clang-format's findings.
set -euo pipefail
cd "$(dirname "$0")/.."

list_sources() {
    find engine platform game tests tools bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z
}

count=$(list_sources | tr -cd '\0' | wc -c)
# Batches of files per process: one clang-format per file spends most of its time starting up.
if findings=$(list_sources | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run -Werror 2>&1); then
    echo "check-format: $count files, all formatted"
    exit 0
fi

failed=$(grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' <<<"$findings" | cut -d: -f1 | sort -u || true)
if [ -z "$failed" ]; then
    # clang-format failed without naming a file (a bad .clang-format, say): show what it said.
    echo "$findings" >&2
    exit 1
fi
echo "$failed"
echo "check-format: $(wc -l <<<"$failed") of $count files need clang-format -i; its findings:" >&2
echo "$findings" | head -n 60 >&2
exit 1
