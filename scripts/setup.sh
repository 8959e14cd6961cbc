#!/usr/bin/env bash
# Installs everything the builds and tests need on Debian 12, and fetches the
# GLFW source package. Safe to run again: a finished setup returns at once.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
stamp_version=8
stamp="$root/third_party/.setup-done-$stamp_version"
glfw_dir="$root/third_party/glfw3-3.3.8"

if [[ -f "$stamp" && -d "$glfw_dir" ]]; then
    exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive

# The source entry for the GLFW package repeats the machine's own Debian entry
# for bookworm (its URIs and signing key), so it follows whatever mirror the
# machine uses.
source_list=/etc/apt/sources.list.d/velmaris-deb-src.sources
if [[ ! -f "$source_list" ]]; then
    entry="$(bash "$root/scripts/debian_source_entry.sh")" || {
        echo "setup: no Debian bookworm entry found in the machine's package sources" >&2
        exit 1
    }
    printf '%s\n' "$entry" | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

"${sudo_cmd[@]}" apt-get update -q

native_packages=(
    build-essential cmake ninja-build pkg-config dpkg-dev file python3
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev libxext-dev libxfixes-dev libxtst-dev libgl-dev
    libgl1-mesa-dri libglx-mesa0 mesa-utils
    libgtest-dev googletest
    libxtst-dev
    clang libclang-rt-14-dev
    xvfb xdotool x11-apps x11-utils imagemagick libxfixes3
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    xscreensaver mate-screensaver dbus desktop-file-utils lintian devscripts python3-debian
    nsis
    wine wine32:i386
    libgl1:i386 libglx0:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
    libxrandr2:i386 libxinerama1:i386 libxcursor1:i386 libxi6:i386 libxext6:i386
    libxfixes3:i386 libxrender1:i386 libfreetype6:i386 libfontconfig1:i386
)
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${native_packages[@]}"

if [[ ! -d "$glfw_dir" ]]; then
    # Any Debian revision of GLFW 3.3.8 will do; take the newest offered.
    glfw_version="$(apt-cache showsrc glfw3 | awk '$1 == "Version:" && $2 ~ /^3\.3\.8-/ {print $2}' \
        | sort -V | tail -n1)"
    if [[ -z "$glfw_version" ]]; then
        echo "setup: the package sources offer no GLFW 3.3.8 source package" >&2
        exit 1
    fi
    mkdir -p "$root/third_party"
    rm -rf "$root/third_party/download"
    mkdir -p "$root/third_party/download"
    (cd "$root/third_party/download" && apt-get source -q "glfw3=$glfw_version")
    mv "$root/third_party/download/glfw3-3.3.8" "$glfw_dir"
    rm -rf "$root/third_party/download"
fi

touch "$stamp"
