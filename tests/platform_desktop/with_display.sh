#!/bin/sh
# Runs a test binary on the current display, or inside a virtual one when there is none.
if [ -n "$DISPLAY" ]; then exec "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
