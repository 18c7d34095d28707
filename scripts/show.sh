#!/usr/bin/env bash
# Builds Velmora (all of it, so that `cmake --install build` can follow) and runs the show of
# the sample picture, with a private settings home so the user's own setting is untouched.
# In a Wayland session it draws natively there; without any display it runs under Xvfb, saves a
# screenshot, ends the show with a key press and prints the exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build

demo="$root/build/demo"
mkdir -p "$demo/config/Harvessa" "$demo/runtime"
chmod 700 "$demo/runtime"
picture="$root/samples/velmora-sample.jpg"
printf '[Config]\nImage=%s\n' "${picture//\\/\\\\}" >"$demo/config/Harvessa/Velmora.ini"
# The compositor's socket lies in the session's runtime folder, which the private one replaces.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
    export WAYLAND_DISPLAY="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY"
fi
export XDG_CONFIG_HOME="$demo/config" XDG_RUNTIME_DIR="$demo/runtime"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Showing $picture: press a key, click or move the mouse to end it."
    status=0
    build/velmora /s || status=$?
    echo "velmora ended with exit status $status"
    exit 0
fi

unset WAYLAND_SOCKET
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r display <&3
export DISPLAY=":$display"
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT

build/velmora /s &
show_pid=$!
if ! timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' >/dev/null; then
    echo "The show did not open its window." >&2
    kill $show_pid 2>/dev/null || true
    exit 1
fi
sleep 2
shot="$demo/show.png"
import -window root "$shot"
echo "Screenshot of the running show: $shot"
xdotool key space
status=0
wait $show_pid || status=$?
echo "velmora ended with exit status $status"
