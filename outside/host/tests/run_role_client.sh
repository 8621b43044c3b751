#!/usr/bin/env bash
# The role-creation client of test account 10002, on a stand-in server and
# download server of its own: it makes the role, shows its loading window
# while the full client's remaining files drip in, starts the full client
# and ends (exit code 3) once that one runs; the full client logs in with
# the role to the home page. Run from dist/bin; every wait is bounded, every
# process stopped.
set -u
out=$(mktemp -d)
trap 'stop_all; rm -rf "$out"' EXIT
. "$(dirname "$0")/stand_in_world.sh"
fail() {
  echo "run_role_client: $*"
  for f in "$out"/*; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }
export KOV_LOG_DIR=$out KOV_NAMED_OBJECTS=$out/named

start_server server.out || fail "the server did not listen"
# The remaining files leave the store (no other test fetches them) and come
# a byte a second, so that the page's prefetch has not brought them when the
# role is made.
faults=()
left=$(sed -n 's|.*<Resource>\(.*\)</Resource>.*|\1|p' ../resources/config/client/alist/left_files.xml)
[ -n "$left" ] || fail "left_files.xml lists no file"
for f in $left; do
  rm -f "../resources/$f"
  faults+=(--fault "$f=drip")
done
KOV_LOG_CONSOLE=0 ./kvzk2_download_server --port 0 "${faults[@]}" --ca-out "$out/ca.pem" \
  --record "$out/downloads.record" </dev/null >"$out/download.out" 2>&1 &
pids+=($!)
port=$(port_of kvzk2_download_server "$out/download.out" $!) || fail "the download server did not listen"
export KOV_VFS_SERVER=https://127.0.0.1:$port KOV_VFS_SERVER_CA=$out/ca.pem

# The role-creation client's own words side by side, which it takes out of
# the full client's command line; the full client keeps the play after them.
role_play=$PWD/../resources/host/plays/role_client.xml
cat >"$out/home.xml" <<'PLAY'
<play><wait status="74" timeout="60"/></play>
PLAY
own=(--set=CREATE_ROLE=1 "--play=$role_play")
KOV_LOG_CONSOLE=0 timeout 150 ./kvzk2_game -u:10002 --set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8 \
  --servers "$servers" "${own[@]}" --play "$out/home.xml" "--set=CREATE_ROLE_STR=${own[*]}" </dev/null >"$out/role_client" 2>&1
rc=$?
[ "$rc" -eq 3 ] || fail "the role-creation client exited $rc, not 3"
role=$(awk 'NR == 1 { print $3 }' "$out/kvzk2_game.log")
# The full client holds its mark before its first log line.
full=
for _ in $(seq 100); do
  full=$(awk -v role="$role" '$3 ~ /^[0-9]+$/ && $3 != role { print $3; exit }' "$out/kvzk2_game.log")
  [ -n "$full" ] && break
  sleep 0.1
done
[ -n "$full" ] || fail "no full client logged"
pids+=("$full")
for _ in $(seq 1200); do kill -0 "$full" 2>/dev/null || break; sleep 0.1; done
kill -0 "$full" 2>/dev/null && fail "the full client did not end in 120 s"

awk -v pid="$role" '$3 == pid' "$out/kvzk2_game.log" >"$out/role.log"
awk -v pid="$full" '$3 == pid' "$out/kvzk2_game.log" >"$out/full.log"
has "$out/kvzk2_server.log" "created role 1000201 of 10002"
has "$out/role.log" "FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_NewRole"
has "$out/role.log" "wait for window web_full_loading_wnd/StaticText_Size: ok"
has "$out/role.log" "[create_role] start kvzk2_game with cmd:"
for f in $left; do
  grep -qE "\"path\":\"/files/$f\",\"status\":200,\"length\":([0-9]+),\"sent\":\\1," "$out/downloads.record" ||
    fail "$f was not sent whole"
  [ -f "../resources/$f" ] || fail "$f is not in the store"
done
# The full client: no role-creation client, the role chosen, the home page.
has "$out/full.log" "FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_New_HomePage"
has "$out/full.log" "[kvzk2_game] exit code 0"
[ "$(grep -c "accepted ChooseRole of 10002" "$out/kvzk2_server.log")" -eq 1 ] || fail "the full client did not choose the role"
stop "$server_pid" || fail "the server did not stop"
exit 0
