#!/usr/bin/env bash
# Builds the Debian package of a build folder afresh into a folder of its own:
#   make_package.sh <build folder> <package folder>
set -euo pipefail
rm -rf "$2"
cpack --config "$1/CPackConfig.cmake" -B "$2"
