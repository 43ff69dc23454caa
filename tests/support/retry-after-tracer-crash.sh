#!/usr/bin/env bash
# Runs one test command of the sanitizer build. When the command failed only because the leak
# checker's own tracer crashed while stopping the process (an intermittent fault of the
# sanitizer runtime under load, reported as "Tracer caught signal"), it is run once more.
# Test failures and real leak reports are passed on unchanged.
set -u
log="$(mktemp)"
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
   grep -q "Tracer caught signal" "$log"; then
  echo "(the leak checker's tracer crashed; running the test once more)"
  "$@"
  status=$?
fi
rm -f "$log"
exit "$status"
