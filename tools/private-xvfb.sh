# Sourced by the tools that need a private X server: start_private_xvfb SIZE LOG
# starts Xvfb -noreset on the first free display of ASSISTANT_DISPLAYS
# ("first-last", 60-159 when unset), as testkit/xvfb.h does for the tests and the
# bench, and sets XVFB_PID and XVFB_DISPLAY (":61"). Xvfb writes the number to
# descriptor 3 once it accepts clients, or ends at once when the number is taken
# (a server started so leaves no lock file: its sockets decide).
start_private_xvfb() {
    local size=$1 log=$2 range=${ASSISTANT_DISPLAYS:-60-159} number ready
    local first=${range%-*} last=${range#*-}
    ready=$(mktemp)
    XVFB_PID="" XVFB_DISPLAY=""
    for number in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$number-lock" ] && continue
        : >"$ready"
        Xvfb ":$number" -screen 0 "$size" -nolisten tcp -noreset -displayfd 3 >>"$log" 2>&1 3>"$ready" </dev/null 9>&- &
        XVFB_PID=$!
        for _ in $(seq 200); do
            [ -s "$ready" ] && break
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$ready" ]; then
            XVFB_DISPLAY=":$number"
            rm -f "$ready"
            return 0
        fi
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    done
    rm -f "$ready"
    echo "no free X display from :$first to :$last (ASSISTANT_DISPLAYS)" >&2
    return 1
}
