#!/usr/bin/env bash
# What tools/install_test_needs.sh decides on a machine that has none of the commands it looks for,
# in a dry run: as root it installs with apt-get, through sudo when that asks no password, and
# otherwise it stops with the line to run.
# Usage: install_test_needs_test.sh SCRIPT
set -euo pipefail
script=$1
bash=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A PATH with only what the script itself runs; id and sudo are fakes.
mkdir "$work/bin"
for command in env grep sed head cut locale; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
fake() {
    printf '#!%s\n%s\n' "$bash" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}

check() {
    local name=$1 expected_status=$2 expected=$3 unexpected=$4 status=0
    output=$(PATH=$work/bin "$bash" "$script" --dry-run 2>&1) || status=$?
    if [[ $status != "$expected_status" || $output != *"$expected"* || $output == *"$unexpected"* ]]
    then
        echo "FAIL: $name: status $status, output:" >&2
        echo "$output" >&2
        failed=1
    fi
}
apt_get="env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600"

fake id 'echo 0'
fake sudo 'exit 1'
check "as root" 0 "+ $apt_get update -q
+ $apt_get install -q -y --no-install-recommends g++ cmake make clang" "sudo"

fake id 'echo 1000'
fake sudo '[[ $1 == -n ]] && shift; [[ $1 == true ]] && exit 0; exec "$@"'
check "with sudo" 0 "+ sudo -n $apt_get install -q -y --no-install-recommends g++" "Install them"

fake sudo 'exit 1'
check "without sudo" 1 "sudo apt-get install --no-install-recommends g++ cmake make clang" "+ sudo"
packages="g++ cmake make clang clang-format valgrind g++-mingw-w64-x86-64-posix wine llvm mandoc man-db groff-base lintian dpkg-dev file"
for package in $packages; do
    if ! grep -q -- "install.* $package\( \|$\)" <<<"$output"; then
        echo "FAIL: without sudo, $package is not in the line to run" >&2
        failed=1
    fi
done
exit $failed
