#!/usr/bin/env bash
# Runs a command in a network namespace of its own. Abstract Unix socket
# names belong to the namespace, the program's single-instance guard among
# them: a velmaris-sky running anywhere else on the machine (another
# checkout's tests, the user's own screensaver) neither blocks the command's
# preview starts nor is blocked by them. Without root, a user namespace maps
# the user onto itself. Where no namespace can be made, this fails.
set -euo pipefail
namespace=(unshare --net)
if [[ $(id -u) -ne 0 ]]; then
    namespace=(unshare --user --map-current-user --net)
fi
if ! "${namespace[@]}" true; then
    echo "with_own_network: '${namespace[*]}' is refused here; these tests need a network namespace" \
         "of their own (run them as root, or allow user namespaces)" >&2
    exit 1
fi
exec "${namespace[@]}" -- "$@"
