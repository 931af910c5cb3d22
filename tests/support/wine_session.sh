#!/bin/sh
# Starts or stops the wine session that the tests of the Windows program share, in $WINEPREFIX
# (made on first start): a wineserver that outlives each test's program, with the processes that
# wine starts once per session already running. Were they started by a test's program instead,
# they would inherit its standard output and hold it open, and that test would wait for them.
set -eu
log="$WINEPREFIX.log"
case "${1-}" in
start)
    mkdir -p "$WINEPREFIX"
    # A server left over from an interrupted run would keep the processes it started then.
    { wineserver -k && wineserver -w; } </dev/null >/dev/null 2>&1 || true
    # The server stays a minute after its last program has ended, long enough to bridge one test
    # and the next, and goes away by itself should the stop never come.
    if ! { wineserver -p60 && wineboot -i; } </dev/null >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
