#!/usr/bin/env bash
# Runs one test command of the sanitizer build. When the command failed only because the leak
# checker's own tracer crashed while stopping the process (an intermittent fault of the
# sanitizer runtime, reported as "Tracer caught signal"), it is run once more.
# Test failures and real leak reports are passed on unchanged.
set -u
log="$(mktemp)"
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
   grep -q "Tracer caught signal" "$log"; then
  # The crash can follow from where the heap put things (the tracer then reads a dynamic TLS
  # entry that holds garbage) and repeat on every identical run: the rerun uses wider redzones,
  # which moves the heap's blocks and leaves leak checking as it was.
  echo "(the leak checker's tracer crashed; running the test once more with another heap layout)"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}redzone=32" "$@"
  status=$?
fi
rm -f "$log"
exit "$status"
