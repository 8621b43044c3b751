#!/usr/bin/env bash
# The mistakes a person running the stand-in servers makes, one case each:
# what kvzk2_server or kvzk2_qos_server says (asserted, each error once) and
# its exit code. Run from dist/bin; a case that changes the configuration has
# a dist/ of its own. Every wait is bounded; every process is stopped.
set -u
bin=$PWD
work=$(cd "$(mktemp -d "$bin/../run_mistakes.XXXXXX")" && pwd)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "run_mistakes: $*"
  failed=$((failed + 1))
}

# dist_copy <name>: a dist/ of its own in $work/dists/<name>: bin/ hard links
# where the file system allows them, resources/ a copy to change.
dist_copy() {
  local dist=$work/dists/$1
  mkdir -p "$dist/bin" "$dist/logs"
  for f in "$bin"/kvzk2_* "$bin"/*.so; do ln "$f" "$dist/bin/" 2>/dev/null || cp -p "$f" "$dist/bin/"; done
  cp -r "$bin/../resources" "$dist/resources"
}
config=resources/config/kvzk2_server/kvzk2_server.xml
dist_copy bad_xml
head -c 600 "$bin/../$config" >"$work/dists/bad_xml/$config"
dist_copy no_accounts
sed -i 's|<Accounts>|<Acounts>|; s|</Accounts>|</Acounts>|' "$work/dists/no_accounts/$config"
dist_copy no_id
sed -i 's|<Account id="10002"|<Account|' "$work/dists/no_id/$config"

# run <name> <directory> <command...>: runs it to its end (at most 30 s),
# its output into $work/<name> and its exit code into $work/<name>.rc.
run() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && timeout 30 "$@") </dev/null >"$work/$name" 2>&1
  echo $? >"$work/$name.rc"
}
# expect <name> <exit code> <text it says once>...
expect() {
  local name=$1 code=$2 rc before=$failed
  shift 2
  rc=$(cat "$work/$name.rc")
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, not $code"
  for text in "$@"; do
    local times
    times=$(grep -cF -- "$text" "$work/$name")
    [ "$times" -eq 1 ] || fail "$name: it says '$text' $times times, not once"
  done
  [ "$failed" -eq "$before" ] || { echo "--- $name"; cat "$work/$name"; }
}

quiet=(env KOV_LOG_CONSOLE=0)
loud=(env KOV_LOG_CONSOLE=1)
run bad_xml "$work/dists/bad_xml/bin" "${quiet[@]}" ./kvzk2_server --port 0
run bad_xml_loud "$work/dists/bad_xml/bin" "${loud[@]}" ./kvzk2_server --port 0
run no_accounts "$work/dists/no_accounts/bin" "${quiet[@]}" ./kvzk2_server --port 0
run no_id "$work/dists/no_id/bin" "${loud[@]}" ./kvzk2_server --port 0
mkdir -p "$work/elsewhere/bin"
run outside_dist "$work/elsewhere/bin" "${quiet[@]}" "$bin/kvzk2_server" --port 0
run bad_port "$bin" "${quiet[@]}" ./kvzk2_server --port abc
run unknown_option "$bin" "${quiet[@]}" ./kvzk2_server --prot=7000
run version "$bin" ./kvzk2_server --port x --version
run refuse_nothing "$bin" "${quiet[@]}" ./kvzk2_server --port 0 --refuse Dance=1
run refuse_zero "$bin" "${quiet[@]}" ./kvzk2_server --port 0 --refuse LoadRole=0
run refuse_queue "$bin" "${quiet[@]}" ./kvzk2_server --port 0 --refuse Enqueue=-4
run qos_record_folder "$bin" "${quiet[@]}" ./kvzk2_qos_server --port 0 --record "$work/nowhere/qos.record"
run qos_bad_port "$bin" "${quiet[@]}" ./kvzk2_qos_server --port=abc

# A server of the person's own on a port: a second one there says so.
"${quiet[@]}" KOV_LOG_DIR="$work" ./kvzk2_server --port 0 </dev/null >"$work/first" 2>&1 &
pids+=($!)
port=
for _ in $(seq 300); do
  port=$(sed -n 's/^kvzk2_server: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/first")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/first"; fail "the first server did not listen"; }
run port_taken "$bin" "${quiet[@]}" ./kvzk2_server --port "$port"
# Host names where an address is.
"${quiet[@]}" ./kvzk2_qos_server --address localhost --port 0 --record "$work/qos.record" </dev/null \
  >"$work/qos_host_name" 2>&1 &
qos=$!
pids+=("$qos")
for _ in $(seq 100); do grep -qs "listening on" "$work/qos_host_name" && break; sleep 0.1; done
kill -TERM "$qos"
wait "$qos"
echo $? >"$work/qos_host_name.rc"

file="../$config"
expect bad_xml 1 "kvzk2_server: $file: not XML: "
grep -qE "not XML: .* at line [0-9]+, column [0-9]+ \(byte [0-9]+\)" "$work/bad_xml" || fail "bad_xml: no line and column"
expect bad_xml_loud 1 "$file: not XML: "
expect no_accounts 1 "kvzk2_server: $file: no <Accounts> element in <kvzk2_server>"
expect no_id 1 "[kvzk2_server] $file: an <Account> without an id"
expect outside_dist 1 "kvzk2_server: cannot read $file ($work/elsewhere/$config): No such file or directory; kvzk2_server runs from build/default/dist/bin"
expect bad_port 2 "kvzk2_server: bad value 'abc' for --port: a port from 0 to 65535 is wanted"
expect unknown_option 2 "kvzk2_server: unknown option '--prot'"
expect version 0 "kvzk2_server 0."
expect refuse_nothing 2 "kvzk2_server: no operation named in 'Dance=1'"
expect refuse_zero 2 "kvzk2_server: bad code in 'LoadRole=0': a whole number other than 0 is wanted"
expect refuse_queue 2 "kvzk2_server: bad code in 'Enqueue=-4': a reason above 0 is wanted"
expect port_taken 1 "kvzk2_server: cannot listen on 127.0.0.1:$port for QUEUE: Address already in use (another kvzk2_server? --port 0 listens on free ports)"
expect qos_record_folder 1 "kvzk2_qos_server: cannot open the record $work/nowhere/qos.record: No such file or directory"
expect qos_bad_port 2 "kvzk2_qos_server: bad port: abc"
expect qos_host_name 0 "kvzk2_qos_server: listening on 127.0.0.1:"
# The server says what it read.
grep -q "\[kvzk2_server\] read $file: 3 test accounts" "$work/kvzk2_server.log" ||
  fail "the first server did not log the file it read and its accounts"
[ "$failed" -eq 0 ]
