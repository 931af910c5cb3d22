# Sourced by the benchmark scripts: the best wall time of five runs of a command, with the record
# in the page cache. On a busy machine the best is the run least disturbed.

# Best wall time of five runs of "$@" in nanoseconds.
best_nanoseconds() {
    local best="" start end
    for _ in 1 2 3 4 5; do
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
