#!/bin/sh
# The man page's options are the --help text's, flag for flag and word for word, in the same order: a flag
# added, changed or dropped in one and not the other fails here.
set -eu
game=$1
page=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/marksman-man-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$game" --help | sed -n 's/^  \(--[^ ]*\)\( [A-Z][^ ]*\)\{0,1\}  *\(.*\)$/\1\2|\3/p' >"$scratch/help"
# Each entry of OPTIONS is ".TP", the flag (".B \-\-name \fIVALUE\fR"), then its one line of text.
awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && /^\.TP$/{getline flag; getline text; print flag "|" text}' \
  "$page" | sed -e 's/^\.B //' -e 's/\\fI//g' -e 's/\\fR//g' -e 's/\\-/-/g' >"$scratch/page"

[ -s "$scratch/help" ] || { echo "man page test: no options read from $game --help" >&2; exit 1; }
if ! diff -u "$scratch/help" "$scratch/page" >"$scratch/diff"; then
  echo "man page test: $page and --help differ (- is --help, + the man page):" >&2
  cat "$scratch/diff" >&2
  exit 1
fi
echo "man page test: $(wc -l <"$scratch/help") options alike"
