#!/usr/bin/env bash
# A short screenshot tour of the Linux desktop program on a private X server:
# the front panel, a feature pointed at and clicked, the help window, one
# pop-up of each kind and the test console, each screenshot named as it is taken.
#   tools/tour.sh [program folder] [screenshot folder]
# Defaults: dist/linux/Assistant and build/tour. The program runs from a copy in
# a temporary folder under a name of its own, with settings of its own, so that
# it never meets a resident instance of the user's.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=$(cd "${1:-$ROOT/dist/linux/Assistant}" && pwd)
SHOTS=${2:-$ROOT/build/tour}
TITLE="Kelvo Lumetta Q40 Series Assistant"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "tour: $tool is missing (./go installs it)" >&2; exit 1; }
done
[ -x "$PROGRAM/tarvikmon" ] || { echo "tour: no program at $PROGRAM/tarvikmon (build it first)" >&2; exit 1; }

WORK=$(mktemp -d /tmp/assistant-tour.XXXXXX)
NAME=tarvik_tour_$$
XVFB_PID="" APP_PID=""
cleanup() {
    set +e  # every step runs, whatever the one before it gave
    for pid in $APP_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# The program folder and the help folder beside it; an empty log switches logging on,
# which the test console needs.
mkdir -p "$WORK/Assistant"
cp -r "$PROGRAM"/. "$WORK/Assistant/"
[ -d "$PROGRAM/../Parvela" ] && cp -r "$PROGRAM/../Parvela" "$WORK/"
mv "$WORK/Assistant/tarvikmon" "$WORK/Assistant/$NAME"
mv "$WORK/Assistant/tarvikmon.txt" "$WORK/Assistant/$NAME.txt"
: >"$WORK/Assistant/$NAME.log"
mkdir -p -m 700 "$WORK/runtime"

. "$(dirname "$0")/private-xvfb.sh"
start_private_xvfb 1024x768x24 "$WORK/xvfb.log" || exit 1
export DISPLAY=$XVFB_DISPLAY

export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 QT_SCALE_FACTOR=1
export ASSISTANT_TRACE="$WORK/trace.jsonl" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
unset ASSISTANT_HELP_VIEWER ASSISTANT_HEADLESS_INPUT WAYLAND_DISPLAY
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
step=0

# Waits up to 10 s for a line of the window trace that holds every text given.
wait_trace() {
    for _ in $(seq 200); do
        if [ -f "$ASSISTANT_TRACE" ]; then
            local line ok=""
            while IFS= read -r line; do
                ok=yes
                for wanted in "$@"; do [[ $line == *"$wanted"* ]] || { ok=""; break; }; done
                [ -n "$ok" ] && return 0
            done <"$ASSISTANT_TRACE"
        fi
        sleep 0.05
    done
    echo "tour: the program never showed: $*" >&2
    exit 1
}
# shot NAME WHAT: saves the screen and says what it shows.
shot() {
    step=$((step + 1))
    sleep 0.3  # the last paint
    local file
    file="$(printf %02d "$step")-$1.png"
    import -display "$DISPLAY" -window root "$SHOTS/$file"
    echo "  $file: $2"
}
# Screen position of a point in twips from the front panel's client corner (12 twips a pixel).
at() { echo $((PANEL_X + ($1 + 6) / 12)) $((PANEL_Y + ($2 + 6) / 12)); }
later_start() { (cd "$WORK" && "$WORK/Assistant/$NAME" "$@"); }

cd "$WORK"
"$WORK/Assistant/$NAME" 2>"$WORK/program.log" &
APP_PID=$!
wait_trace '"window":"frmMain"' '"event":"shown"'
panel=""
for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" = 782 ] && [ "$HEIGHT" = 519 ] && panel=$id && PANEL_X=$X && PANEL_Y=$Y
    done
    [ -n "$panel" ] && break
    sleep 0.05
done
[ -n "$panel" ] || { echo "tour: the front panel did not come up" >&2; exit 1; }
echo "Tour screenshots in $SHOTS:"
shot front-panel "the front panel as a plain start shows it"

# The colour display: Picture1 is at (2280, 2760), the feature's centre at (1062, 870) in it.
xdotool windowfocus --sync "$panel"
read -r x y < <(at $((2280 + 1062)) $((2760 + 870)))
xdotool mousemove --sync "$x" "$y"
sleep 1.2  # the tooltip's delay
shot feature-pointed-at "the pointer on the colour display: its outline and its name as a tooltip"
xdotool click 1
wait_trace '"window":"frmMain"' '"event":"changed"' '"title":"Colour display"' '"text":"The colour'
shot feature-clicked "the colour display clicked: its title, its explanation and the link to its help topic"

xdotool windowfocus --sync "$panel" key F1
for _ in $(seq 100); do
    help=$(xdotool search --onlyvisible --name "Printer Help\$" 2>/dev/null | head -1 || true)
    [ -n "$help" ] && break
    sleep 0.05
done
[ -n "$help" ] || { echo "tour: F1 brought no help window" >&2; exit 1; }
shot help-window "F1 on the front panel: the printer help with its contents, index and search"
xdotool windowfocus --sync "$help" key Escape

for code in ERR_PAPER_JAM CARD_IN_SD DEV_INK_LOW; do
    later_start "$code"
    case $code in
    ERR_*) slot=1 ;; CARD_*) slot=2 ;; *) slot=3 ;;
    esac
    wait_trace '"window":"frmError"' "\"slot\":$slot" '"event":"shown"'
    case $slot in
    1) what="a later start with $code: the pop-up of a printer error" ;;
    2) what="a later start with $code: the pop-up of a memory card, above the first" ;;
    *) what="a later start with $code: the pop-up of a printer notice, above the others" ;;
    esac
    shot "pop-up-$code" "$what"
done
for code in CLR_PAPER_JAM CARD_OUT CLR_INK_LOW; do later_start "$code"; done
wait_trace '"window":"frmError"' '"slot":3' '"event":"unloaded"'
shot pop-ups-cleared "the three conditions cleared by later starts: only the front panel is left"

# A double-click on the background, left of the picture, opens the test console while logging is on.
read -r x y < <(at 60 4800)
xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 80 1
wait_trace '"window":"frmTest"' '"event":"shown"'
shot test-console "a double-click on the front panel's background with logging on: the test console"
