#!/usr/bin/env bash
# Runs a command on a private X server with several monitors: Xorg with the
# dummy video driver, whose RandR outputs DUMMY0, DUMMY1, ... are switched on
# with xrandr in the given layout, and Mesa's software renderer. The server
# is ended afterwards. A missing tool, or a server that does not start,
# fails.
#   with_xorg_monitors.sh <layout> <command> [arguments...]
# The layout lists the monitors as WIDTHxHEIGHT+X+Y, separated by commas; the
# first is the primary one. Example: 1280x720+800+0,800x600+0+0 (a monitor
# left of the primary). The command gets DISPLAY and VELMARIS_MONITORS (the
# layout).
set -euo pipefail
for tool in Xorg xrandr gtf xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "with_xorg_monitors: $tool is not installed (run scripts/setup.sh)" >&2
        exit 1
    fi
done
if [[ $# -lt 2 || ! $1 =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+(,[0-9]+x[0-9]+\+[0-9]+\+[0-9]+)*$ ]]; then
    echo "usage: with_xorg_monitors.sh WxH+X+Y[,WxH+X+Y...] command [arguments...]" >&2
    exit 1
fi
layout="$1"
shift

folder="$(mktemp -d)"
mkdir "$folder/configs"
cat >"$folder/xorg.conf" <<'CONFIG'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2880 1200
    EndSubSection
EndSection
CONFIG
Xorg -displayfd 3 -config "$folder/xorg.conf" -configdir "$folder/configs" -noreset -nolisten tcp \
    -logfile "$folder/xorg.log" 3>"$folder/display" >"$folder/xorg.out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$folder"' EXIT
for _ in $(seq 300); do
    [[ $(wc -l <"$folder/display") -ge 1 ]] && break
    kill -0 $server 2>/dev/null || break
    sleep 0.1
done
if [[ $(wc -l <"$folder/display") -lt 1 ]]; then
    echo "with_xorg_monitors: Xorg did not start within 30 s:" >&2
    cat "$folder/xorg.out" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$folder/display")"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

# One mode per monitor size, and each output at its place.
arguments=()
declare -A made
output=0
IFS=, read -ra monitors <<<"$layout"
for monitor in "${monitors[@]}"; do
    size="${monitor%%+*}"
    place="${monitor#*+}"
    name="${size}_60"
    if [[ -z ${made[$name]:-} ]]; then
        read -ra modeline <<<"$(gtf "${size%x*}" "${size#*x}" 60 | sed -n 's/^ *Modeline "[^"]*" *//p')"
        xrandr --newmode "$name" "${modeline[@]}"
        made[$name]=1
    fi
    xrandr --addmode "DUMMY$output" "$name"
    arguments+=(--output "DUMMY$output" --mode "$name" --pos "${place/+/x}")
    [[ $output -eq 0 ]] && arguments+=(--primary)
    output=$((output + 1))
done
xrandr "${arguments[@]}"
# The dummy outputs count as connected once the server polls them again; the
# windowing library and Wine read the state without polling.
xrandr >/dev/null
connected="$(xrandr --current | grep -c " connected")"
if [[ $connected -ne ${#monitors[@]} ]]; then
    echo "with_xorg_monitors: $connected outputs connected, ${#monitors[@]} asked for" >&2
    exit 1
fi

export VELMARIS_MONITORS="$layout"
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
"$@"
