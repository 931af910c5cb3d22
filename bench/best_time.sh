# Sourced by the benchmark scripts: the best wall time of five runs of a command, with the record
# in the page cache. On a busy machine the best is the run least disturbed.

best_of=5

# Best wall time of five runs of "$@" in nanoseconds.
best_nanoseconds() {
    local best="" start end run
    for ((run = 0; run < best_of; ++run)); do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        if [[ -z "$best" ]] || (( end - start < best )); then
            best=$((end - start))
        fi
    done
    echo "$best"
}

# The same in milliseconds, to a tenth.
best_milliseconds() {
    awk -v nanoseconds="$(best_nanoseconds "$@")" 'BEGIN { printf "%.1f", nanoseconds / 1e6 }'
}

# Best wall time of up to five runs of "$@" and the peak resident memory of the largest, for a
# command that may take minutes: "NANOSECONDS KIB STATUS", the exit status of the runs. Each run is
# stopped after TIMEOUT seconds: a first run stopped reads "timeout KIB 124", with the memory it
# had reached. Runs stop being repeated once they have taken BUDGET seconds together, so that a
# slow command runs once. The standard output of the best run is left in OUTPUT (a file, or
# /dev/null). Needs GNU time (Debian package time).
best_within() {
    local timeout=$1 budget=$2 output=$3
    shift 3
    local best=timeout peak=0 status=124 run_status kib start end spent=0 usage ran=/dev/null run
    usage=$(mktemp)
    [[ $output == /dev/null ]] || ran=$(mktemp)
    for ((run = 0; run < best_of && (run == 0 || spent < budget * 1000000000); ++run)); do
        run_status=0
        start=$(date +%s%N)
        /usr/bin/time -f %M -o "$usage" timeout -k 5 "$timeout" "$@" > "$ran" || run_status=$?
        end=$(date +%s%N)
        kib=$(tail -n 1 "$usage")
        peak=$((kib > peak ? kib : peak))
        ((run_status != 124)) || break
        status=$run_status
        if [[ $best == timeout ]] || ((end - start < best)); then
            best=$((end - start))
            [[ $ran == /dev/null ]] || cp "$ran" "$output"
        fi
        spent=$((spent + end - start))
    done
    rm -f "$usage"
    [[ $ran == /dev/null ]] || rm -f "$ran"
    echo "$best $peak $status"
}
