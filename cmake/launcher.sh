#!/bin/sh
# launcher.sh start|stop: prepares and ends what COURSE_LAUNCHER needs for
# one test run.  Only wine needs anything: its own prefix (WINEPREFIX, made
# on the first run) and one wineserver kept alive from the first test to the
# last, so that no program waits for a server to start.  Without wine there
# is nothing to do.
set -eu
case ${COURSE_LAUNCHER:-} in
*wine*) ;;
*)
    echo "no wine in COURSE_LAUNCHER: nothing to $1"
    exit 0
    ;;
esac
: "${WINEPREFIX:?WINEPREFIX must name the prefix for the tests}"
export WINEDEBUG="${WINEDEBUG:--all}"
server=$(command -v wineserver || echo /usr/lib/wine/wineserver)

case $1 in
start)
    mkdir -p "$WINEPREFIX"
    # The server outlives this script, so it must not hold its output open.
    if "$server" -p </dev/null >/dev/null 2>&1; then
        echo "wineserver started for $WINEPREFIX"
    else
        echo "a wineserver was already running for $WINEPREFIX"
    fi
    # wineboot makes the prefix when it is not there yet, and starts the
    # session's background services once, before the tests start programs
    # in parallel (several programs starting them at once can hang one).
    # The services live as long as the server, so they get a file to write
    # to rather than the output of this script.  No .NET or HTML engine:
    # console programs need neither, and wine would offer to download them.
    [ -f "$WINEPREFIX/system.reg" ] || echo "making the wine prefix $WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=" $COURSE_LAUNCHER wineboot \
        </dev/null >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }
    ;;
stop)
    "$server" -k || true
    ;;
esac
