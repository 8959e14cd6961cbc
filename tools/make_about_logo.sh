#!/usr/bin/env bash
# Renders the About window's logo, resources/bitmaps/logo.bmp (BITMAP 101):
# the aurora as the CPU reference draws it from the program's own noise
# textures, 12 seconds in, at 110 x 83 pixels.
#   tools/make_about_logo.sh <native build directory>
# Run it again whenever the noise textures change.
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: $0 <native build directory>" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --build "$1" --target render_aurora >/dev/null
exec "$1/tools/render_aurora" 12 110 83 "$root/resources/bitmaps/logo.bmp"
