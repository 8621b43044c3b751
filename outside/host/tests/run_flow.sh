#!/usr/bin/env bash
# The flow of the shipped plays against one stand-in server: 10001 from the
# home page through a round's return, a channel switch, the global community
# and a recorded round played back (net_flow.xml); 10002 creating a role in
# the second suit (new_role.xml); then 10002 again, logging in with the role
# just made. Run from dist/bin; every wait is bounded, every process stopped.
set -u
out=$(mktemp -d)
trap 'stop_all; rm -rf "$out"' EXIT
. "$(dirname "$0")/stand_in_world.sh"
fail() {
  echo "run_flow: $*"
  for f in "$out"/*; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}
export KOV_NAMED_OBJECTS=$out/named
plays=../resources/host/plays
secret=(--set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8)
# game <name> <kvzk2_game options...>: a client run with its logs in
# $out/<name>; its exit code.
game() {
  local name=$1
  shift
  mkdir -p "$out/$name"
  KOV_LOG_DIR=$out/$name KOV_LOG_CONSOLE=0 timeout 150 ./kvzk2_game --servers "$servers" "$@" </dev/null \
    >"$out/$name.out" 2>&1
}
has() { grep -qF -- "$2" "$out/$1" || fail "$1 lacks: $2"; }

mkdir -p "$out/server"
KOV_LOG_DIR=$out/server start_server server.out || fail "the server did not listen"

game flow -u:10001 --play "$plays/net_flow.xml" || fail "the flow's play failed"
log=flow/kvzk2_game.log
has flow.out "final UI status 36"
has "$log" "UIStgage::notifyGameOver leaveStatus: 33 ui_status: 3"
has "$log" "FramwWndSwitch from : CUS_Zk2_New_HomePage to: CUS_Zk2_WaitingRoom"
has "$log" "[uimain] the frame shows the message \"世界BOSS活动已结束\""
has "$log" "FramwWndSwitch from : CUS_Zk2_WaitingRoom to: CUS_Zk2_Port"
has "$log" "SwitchChannelTask registered with LOGIN2"
has "$log" "ComponentClient registered OK: GCOM100"
has "$log" "ComponentClient unregistered from server: GCOM100"
has "$log" "[uimain] playback of round 7001: record version 7, game mode 75, song 301, level 311, 2 players, 1 other player"
has "$log" "[uimain] playback player 1: 晴空, id 100000000, male, team 0"
has "$log" "[uimain] playback other player 1: Luna"
has "$log" "FramwWndSwitch from : CUS_Zk2_Port to: CUS_Zk2_PlayRecord"
has server/kvzk2_server.log "accepted InitClient of 10001 (GCOM100)"
has server/kvzk2_server.log "user 10001 logged in to LOGIN2"

game new_role -u:10002 "${secret[@]}" --play "$plays/new_role.xml" || fail "the role-creation play failed"
has new_role.out "final UI status 74"
# Female, in the second coat (4) and trousers (6).
has server/kvzk2_server.log "created role 1000201 of 10002, female, wearing 0:20000 1:20001 2:20002 3:20003 4:20014 5:20005 6:20016"
has new_role/kvzk2_game.log "FramwWndSwitch from : CUS_Zk2_NewRole to: CUS_Zk2_New_HomePage"

# While the server runs, 10002 has the role: its login chooses it.
cat >"$out/home.xml" <<'PLAY'
<play><wait status="74" timeout="30"/></play>
PLAY
game again -u:10002 "${secret[@]}" --play "$out/home.xml" || fail "the second login of 10002 failed"
has again/kvzk2_game.log "FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_New_HomePage"
[ "$(grep -c "accepted ChooseRole of 10002" "$out/server/kvzk2_server.log")" -eq 2 ] ||
  fail "10002 did not choose its role at its second login"
stop "$server_pid" || fail "the server did not stop"
exit 0
