#!/bin/sh
# Runs a test binary on the current display, or inside a virtual one when there is none.
# The GL driver is loaded and unloaded behind libGL and keeps memory until exit; its stacks cannot be
# read once it is unloaded, so the sanitizer build checks these binaries for leaks no further.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ -n "$DISPLAY" ]; then exec "$@"; fi
# -noreset: a test that closes its window and opens another must not meet the server in the middle of the reset
# it does after its last client leaves (SDL would then find no display).
exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$@"
