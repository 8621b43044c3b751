#!/usr/bin/env bash
# Runs the stand-in servers and kvzk2_game in net mode from dist/bin, as the
# README's run command does but on ports of their own: the queue client
# registers, the server accepts the test account and stops cleanly on
# SIGTERM, the stage's start makes and initialises the in-round instance,
# and the client's QoS reporter fetches the report-server list from
# kvzk2_qos_server and reports through it: the host's shared-info sync at
# the end of the run sends report 24, and none is refused: kvzk2_game's init
# waits for the reporter to have opened. Every wait is bounded; the servers
# are always stopped.
set -u
out=$(mktemp -d)
trap 'stop_all; rm -rf "$out"' EXIT
. "$(dirname "$0")/stand_in_world.sh"
fail() {
  echo "run_net_mode: $*"
  echo "--- server"; cat "$out/server" 2>/dev/null
  echo "--- qos server"; cat "$out/qos_server" "$out/record" 2>/dev/null
  echo "--- game"; cat "$out/game" 2>/dev/null
  exit 1
}

start_server server || fail "the server did not listen"
server=$server_pid
KOV_LOG_CONSOLE=1 ./kvzk2_qos_server --port 0 --record "$out/record" </dev/null \
  >"$out/qos_server" 2>&1 &
qos_server=$!
pids+=("$qos_server")
qos_port=$(port_of kvzk2_qos_server "$out/qos_server" "$qos_server") || fail "the QoS server did not listen"

# Every server of the world: the queue names a login server the client dials.
list=$servers
KOV_LOG_CONSOLE=1 ./kvzk2_game -u:10001 --servers "$list" --seconds 5 \
  --set Qos.ReportServer=127.0.0.1 --set Qos.ReportServerPort="$qos_port" </dev/null >"$out/game" 2>&1 ||
  fail "kvzk2_game failed"
# The account without a role logs in to role creation.
KOV_LOG_CONSOLE=1 ./kvzk2_game -u:10002 --set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8 --servers "$list" \
  --seconds 5 --set Qos.ReportServer=127.0.0.1 --set Qos.ReportServerPort="$qos_port" </dev/null >"$out/game2" 2>&1 ||
  fail "kvzk2_game of 10002 failed"
stop "$qos_server"
rc=$?
qos_server=
[ "$rc" -eq 0 ] || fail "the QoS server did not stop on SIGTERM with 0 ($rc)"
stop "$server"
rc=$?
server=
[ "$rc" -eq 0 ] || fail "the server did not stop on SIGTERM with 0 ($rc)"

grep -q "ComponentClient registered OK: QUEUE" "$out/game" || fail "the queue did not register"
grep -q "init 0, frames" "$out/game" || fail "no summary"
grep -q "InitRoundPlayDll" "$out/game" || fail "the in-round module gave no instance"
# The login chain over the world's servers: the role's account to the home
# page, the other to role creation.
grep -q "final UI status 74" "$out/game" || fail "10001 did not reach the home page"
grep -q "FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_New_HomePage" "$out/game" || fail "no switch to 74"
for call in AccountLogin LoadRole LoadPet ChooseRole InitSongList LoadWorld EnterChannel; do
  grep -q "\[kvzk2_server\] accepted $call of 10001 " "$out/server" || fail "no accepted $call of 10001"
done
grep -q "final UI status 62" "$out/game2" || fail "10002 did not reach role creation"
grep -q "\[TUILoadingWnd\] login_type = 0" "$out/game2" || fail "10002 did not log in with login type 0"
grep -q "\[kvzk2_server\] answered LoadRole of 10002 with" "$out/server" || fail "no LoadRole of 10002"
grep -q "\[kvzk2_server\] accepted ChooseRole of 10002" "$out/server" && fail "10002 chose a role"
grep -q "\[kvzk2_server\] accepted the request of user 10001" "$out/server" || fail "no accepted request"
grep -q "^kvzk2_server: stopped$" "$out/server" || fail "no clean stop"
grep -q "CRQosManger::Init end 0" "$out/game" || fail "the QoS reporter did not open"
grep -q '"role":"directory","kind":"request"' "$out/record" || fail "no report-server list was fetched"
grep -q '"kind":"report".*"qos":5301,.*"ints":\[24,' "$out/record" || fail "no report arrived"
grep -q "qos init fail\|qos response null" "$out/game" "$out/game2" && fail "a report was refused before the QoS reporter opened"
exit 0
