#!/usr/bin/env bash
# The server goes under a client on the home page: kvzk2_server stops, and
# 3 s later another starts with its queue on the same port and its login
# servers on new ones, so that the queue's link comes back and the login
# server's does not. The client notices the queue's loss and its login
# connection's within the route time-out (30 s), shows the connection-closed
# text, and takes its acknowledgement. Run from dist/bin; every wait is
# bounded, every process stopped.
set -u
out=$(mktemp -d)
trap 'stop_all; rm -rf "$out"' EXIT
. "$(dirname "$0")/stand_in_world.sh"
fail() {
  echo "run_lost_server: $*"
  for f in "$out"/*; do echo "--- $f"; cat "$f"; done
  exit 1
}
export KOV_LOG_DIR=$out KOV_NAMED_OBJECTS=$out/named

start_server server || fail "the server did not listen"
cat >"$out/lost.xml" <<'PLAY'
<play>
  <wait status="74" timeout="30"/>
  <wait window="songbook_msgbox/rv_des" text="您已经与服务器断开连接!" timeout="60"/>
  <press button="songbook_msgbox/btn_only_ok"/>
  <sleep seconds="1.5"/>
</play>
PLAY
KOV_LOG_CONSOLE=0 timeout 120 ./kvzk2_game -u:10001 --servers "$servers" --play "$out/lost.xml" </dev/null \
  >"$out/game" 2>&1 &
game=$!
pids+=("$game")
for _ in $(seq 600); do
  grep -qs "FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_New_HomePage" "$out/kvzk2_game.log" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
grep -qs "to: CUS_Zk2_New_HomePage" "$out/kvzk2_game.log" || fail "the client did not reach the home page"
stop "$server_pid" || fail "the server did not stop"
gone=$(date +%s)
sleep 3
start_server server_again --port "$queue_port" || fail "the second server did not listen on $queue_port"
wait "$game"
rc=$?
took=$(($(date +%s) - gone))
stop "$server_pid" || fail "the second server did not stop"

log=$out/kvzk2_game.log
grep -q "ComponentClient client timeout: LOGIN1" "$log" || fail "the client never lost LOGIN1"
grep -q "ConnectionClosed: 5，m_conn_stat： 2" "$log" || fail "no closed login connection"
grep -q "OnQueueClosed: 5" "$log" || fail "no closed queue"
grep -q "\[play\] step 2 wait for window songbook_msgbox/rv_des to hold \"您已经与服务器断开连接!\": ok" "$log" ||
  fail "the connection-closed text did not show"
grep -q "ConnectionClosedNotify type=" "$log" || fail "the box's acknowledgement was not taken"
# The route time-out and the one-second waits of the closing, with room for
# a slow machine.
[ "$took" -le 60 ] || fail "the loss took $took s to be seen"
# The run ends with its play; the lost connection is its failure.
[ "$rc" -eq 1 ] || fail "kvzk2_game exited $rc, not 1"
grep -q "final UI status 74" "$out/game" || fail "the client left the home page"
grep -q "kvzk2_game: failed: QUEUE, user 10001: the connection was lost" "$out/game" || fail "no failure said"
exit 0
