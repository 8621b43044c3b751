#!/usr/bin/env bash
# Runs the stand-in server and kvzk2_game in net mode from dist/bin, as the
# README's run command does but on a port of their own: the queue client
# registers, the server accepts the test account and stops cleanly on
# SIGTERM. Every wait is bounded; the server is always stopped.
set -u
out=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill -KILL "$server" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
fail() {
  echo "run_net_mode: $*"
  echo "--- server"; cat "$out/server" 2>/dev/null
  echo "--- game"; cat "$out/game" 2>/dev/null
  exit 1
}

KOV_LOG_CONSOLE=1 ./kvzk2_server --port 0 </dev/null >"$out/server" 2>&1 &
server=$!
port=
for _ in $(seq 300); do
  port=$(sed -n 's/^kvzk2_server: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$out/server")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || fail "the server ended"
  sleep 0.1
done
[ -n "$port" ] || fail "the server did not listen"

KOV_LOG_CONSOLE=1 ./kvzk2_game -u:10001 --servers "127.0.0.1:$port" --seconds 5 </dev/null >"$out/game" 2>&1 ||
  fail "kvzk2_game failed"
kill -TERM "$server"
for _ in $(seq 200); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server" 2>/dev/null && fail "the server did not stop on SIGTERM"
wait "$server"
rc=$?
server=
[ "$rc" -eq 0 ] || fail "the server exited with $rc"

grep -q "ComponentClient registered OK: QUEUE" "$out/game" || fail "the queue did not register"
grep -q "init 0, frames" "$out/game" || fail "no summary"
grep -q "\[kvzk2_server\] accepted the request of user 10001" "$out/server" || fail "no accepted request"
grep -q "^kvzk2_server: stopped$" "$out/server" || fail "no clean stop"
exit 0
