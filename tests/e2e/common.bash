# Shared by the e2e scripts (sourced; not a test of its own).
# A script calls `e2e_start TOOLS...` first: it checks the tools (exit 77 when
# one is missing), makes an empty $work/game, lets the script write its game
# (`e2e_prepare` defined by the script), and runs the rest of the script again
# inside a fresh Xvfb (white root, 1024x768).
# Then `e2e_run_velmora` starts the player on $work/game in the background.
set -u
velmora=$1
work=$2
# The menu bar above the picture, in window pixels.
menu_bar_height=20

fail() {
    echo "FAIL: $*"
    [ -f "$work/velmora.log" ] && sed 's/^/velmora: /' "$work/velmora.log"
    exit 1
}

skip() {
    echo "skipped: $*"
    exit 77
}

e2e_start() {
    [ -n "${VELMORA_E2E_INSIDE:-}" ] && return 0
    local tool
    for tool in xvfb-run xauth xdotool "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
    rm -rf "$work"
    mkdir -p "$work/game"
    e2e_prepare
    VELMORA_E2E_INSIDE=1 exec xvfb-run -a -s "-screen 0 ${e2e_screen:-1024x768}x24 -wr" bash "$0" "$velmora" "$work"
}

# A game script written in UTF-8 here, stored as Shift-JIS with CR LF.
e2e_write_script() {
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$work/game/0.txt" || fail "cannot write the script"
}

e2e_run_velmora() {
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$velmora" "$work/game" >"$work/velmora.log" 2>&1 &
    velmora_pid=$!
    trap 'kill "$velmora_pid" 2>/dev/null; wait "$velmora_pid" 2>/dev/null' EXIT
}

# Waits up to 20 s for the window whose name matches the regex $1; its id
# goes to $id.
e2e_find_window() {
    id=$(timeout 20 xdotool search --sync --name "$1" | head -n 1)
    [ -n "$id" ] || fail "no window named like '$1' appeared"
}

# Waits up to 5 s for the player to end; its exit status is in $velmora_status.
e2e_wait_for_exit() {
    local i
    for i in $(seq 50); do
        kill -0 "$velmora_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$velmora_pid" 2>/dev/null && fail "velmora is still running"
    wait "$velmora_pid"
    velmora_status=$?
    trap - EXIT
}
