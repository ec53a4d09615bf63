#!/usr/bin/env bash
# A later start of the Windows program under Wine beside the least a later start
# can do (later_start_baseline.exe: FindWindowExA and one append), interleaved,
# with one resident instance running throughout.
#   bench/wine_later_start.sh WINDOWS_BUILD_FOLDER [ROUNDS]
set -euo pipefail
BUILD=$(cd "${1:?the Windows build folder}" && pwd)
ROUNDS=${2:-40}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIST=$(sed -n 's/^ASSISTANT_DIST_DIR:PATH=//p' "$BUILD/CMakeCache.txt")
eval "$(ASSISTANT_WINE_SESSION="$BUILD" "$ROOT/tools/wine-run" --env)"
WINE=/usr/lib/wine/wine64

work=$(mktemp -d)
trap 'kill "$resident" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/Assistant"
cp "${DIST:-$ROOT/dist}/windows/Assistant/tarvikmon.exe" "${DIST:-$ROOT/dist}/windows/Assistant/tarvikmon.txt" \
   "$work/Assistant/"
cp "$BUILD/bench/later_start_baseline.exe" "$work/"
cd "$work"
# A pop-up keeps the resident alive (with the front panel alone it would end
# after 5 s idle); the later starts post a command that matches nothing.
"$WINE" Assistant/tarvikmon.exe "+media-empty bench" >/dev/null 2>&1 &
resident=$!
for _ in $(seq 100); do
    "$WINE" later_start_baseline.exe tarvikmon "" >/dev/null 2>&1 && break
    sleep 0.1
done

# Wall time of one run in microseconds; a run that fails is counted in failed.txt.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || echo "exit $?: $*" >>failed.txt
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >program.txt
: >baseline.txt
: >failed.txt
for _ in $(seq "$ROUNDS"); do
    timed "$WINE" Assistant/tarvikmon.exe BENCH_NO_SUCH_CODE >>program.txt
    timed "$WINE" later_start_baseline.exe tarvikmon BENCH_NO_SUCH_CODE >>baseline.txt
done
program=$(median <program.txt)
baseline=$(median <baseline.txt)
echo "later start under Wine, median of $ROUNDS interleaved runs:"
echo "  tarvikmon.exe          ${program} us"
echo "  FindWindowExA + append ${baseline} us"
awk -v a="$program" -v b="$baseline" 'BEGIN { printf "  ratio %.2f\n", a / b }'
sed 's/^/  failed, /' failed.txt
# For the bench table.
# The yardstick makes one attempt, so a take of the resident's at that moment fails it.
echo "figures $program $baseline $(grep -c 'tarvikmon.exe' failed.txt) $(grep -c 'later_start_baseline' failed.txt)"
