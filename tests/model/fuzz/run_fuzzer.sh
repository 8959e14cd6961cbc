#!/usr/bin/env bash
# The model fuzzer (OBJ and MTL readers and the mesh builder under libFuzzer,
# with AddressSanitizer and UndefinedBehaviorSanitizer), built with clang
# into a work folder from the sources listed in <work folder>/sources.
#
#   run_fuzzer.sh replay <work folder>
#       The gating run: every input of tests/model/fuzz_corpus (the seeds and
#       every input that found a fault), then a fixed number of mutations
#       from a fixed seed, so that a run repeats exactly: the same inputs,
#       the same coverage. New inputs go to a folder of the run's own that
#       is removed.
#   run_fuzzer.sh explore <work folder> <seconds> [<executions>]
#       Open-ended fuzzing, until the seconds or the executions are used up:
#       the corpus grows in <work folder>/corpus from run to run. Inputs are
#       cut to 1 KiB, the large seeds too (at full length they slowed the
#       mutations of the whole run), and mutations insert the words of
#       obj_mtl.dict.
#       Prints the executions, the coverage and the findings.
#
# A finding fails either run; its input is kept in <work folder>/findings/.
# Once the fault is fixed, the input goes into tests/model/fuzz_corpus.
set -euo pipefail

readonly kReplaySeed=1
readonly kReplayRuns=10000
readonly kExploreMaxLen=1024

mode=${1:-}
work=${2:-}
[[ ($mode == replay && $# -eq 2) || ($mode == explore && ($# -eq 3 || $# -eq 4)) ]] || {
    echo "usage: $0 replay <work folder> | explore <work folder> <seconds> [<executions>]" >&2
    exit 2
}
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
seeds="$here/../fuzz_corpus"

command -v clang++ >/dev/null || { echo "clang++ not found: run scripts/setup.sh" >&2; exit 1; }
[[ -f $work/sources ]] || { echo "$work/sources is missing: configure the native build first" >&2; exit 1; }
mapfile -t sources <"$work/sources"
mkdir -p "$work/findings"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/model" -I"$root/render" "$here/model_fuzzer.cpp" "${sources[@]}" -o "$work/model_fuzzer"

# The replayed inputs may be long enough for thousands of meshes under one
# name or a line of tens of thousands of carriage returns; the parser handles
# both in linear time, so an input that takes seconds is a finding (a search
# for free "_N" names that grew with the cube of the meshes took 12 s on the
# seed many_meshes).
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/findings/" -print_final_stats=1)

if [[ $mode == replay ]]; then
    # The same inputs in the same order on every run: no rereading of the
    # corpus folder by the clock (-reload=0), and no address randomisation
    # (setarch -R), which otherwise shows in the coverage of the sanitizers.
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    setarch "$(uname -m)" -R "$work/model_fuzzer" "${options[@]}" -max_len=65536 -seed=$kReplaySeed \
        -runs=$kReplayRuns -reload=0 "$scratch" "$seeds"
    exit
fi

seconds=$3
executions=${4:--1}
mkdir -p "$work/corpus"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
before=$(find "$work/findings" -type f | wc -l)
status=0
(cd "$work" && "$work/model_fuzzer" "${options[@]}" -max_len=$kExploreMaxLen -dict="$here/obj_mtl.dict" \
    -jobs=1 -workers=1 -max_total_time="$seconds" -runs="$executions" "$work/corpus" "$seeds" >"$log" 2>&1) || status=$?
cat "$work"/fuzz-0.log >>"$log" 2>/dev/null || true
rm -f "$work"/fuzz-0.log
last_status=$(grep -E '^#[0-9]+' "$log" | tail -n1)
echo "last status line: ${last_status:-none}"
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" | awk '!seen[$0]++' || true
echo "corpus: $(find "$work/corpus" -type f | wc -l) inputs in $work/corpus"
after=$(find "$work/findings" -type f | wc -l)
echo "findings: $((after - before)) new ($after in $work/findings)"
find "$work/findings" -type f -newer "$log" -printf '  %p\n'
exit $status
