#!/usr/bin/env bash
# Prints a deb822 source entry ("Types: deb-src") for Debian bookworm's main
# component, with the URIs and signing key of the machine's own binary entry
# for bookworm, read from /etc/apt/sources.list.d/*.sources or the one-line
# /etc/apt/sources.list. Exits 1 when the machine has no such entry.
# SOURCES_DIR and SOURCES_LIST may name other files (for tests).
set -euo pipefail
sources_dir="${SOURCES_DIR:-/etc/apt/sources.list.d}"
sources_list="${SOURCES_LIST:-/etc/apt/sources.list}"

from_deb822() {
    local files=("$sources_dir"/*.sources)
    [[ -e "${files[0]}" ]] || return 1
    local file
    for file in "${files[@]}"; do cat "$file"; echo; done | awk '
        function flush() {
            if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && enabled != "no" && uris != "" && !found) {
                print "Types: deb-src"; print "URIs: " uris; print "Suites: bookworm"; print "Components: main"
                if (key != "") print "Signed-By: " key
                found = 1
            }
            types = suites = uris = key = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
            field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^[ \t]+/, "")
            if (field == "types") types = $0
            else if (field == "suites") suites = $0
            else if (field == "uris") uris = $0
            else if (field == "signed-by") key = $0
            else if (field == "enabled") enabled = tolower($0)
        }
        END { flush(); exit found ? 0 : 1 }
    '
}

from_one_line() {
    [[ -f "$sources_list" ]] || return 1
    awk '
        /^[ \t]*deb[ \t]/ {
            key = ""; i = 2
            if ($2 ~ /^\[/) {
                options = ""
                for (; i <= NF; i++) { options = options " " $i; if ($i ~ /\]$/) { i++; break } }
                if (match(options, /signed-by=[^] ]+/)) key = substr(options, RSTART + 10, RLENGTH - 10)
            }
            if ($(i + 1) == "bookworm") {
                print "Types: deb-src"; print "URIs: " $i; print "Suites: bookworm"; print "Components: main"
                if (key != "") print "Signed-By: " key
                found = 1; exit
            }
        }
        END { exit found ? 0 : 1 }
    ' "$sources_list"
}

from_deb822 || from_one_line
