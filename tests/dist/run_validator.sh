#!/bin/sh
# Runs a validator on a file. Exit 77 (the test is skipped) with a message when the validator
# is not installed; fails when it reports an error, or anything at all when STRICT is "strict".
# usage: run_validator.sh PACKAGE STRICT TOOL [ARGS...]
package=$1
strict=$2
tool=$3
shift 3
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian package $package)"
    exit 77
fi
output=$("$tool" "$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
    echo "FAILED: $tool exited with $status"
    exit 1
fi
if [ "$strict" = strict ] && [ -n "$output" ]; then
    echo "FAILED: $tool reported something"
    exit 1
fi
exit 0
