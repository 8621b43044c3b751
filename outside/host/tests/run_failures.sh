#!/usr/bin/env bash
# The mistakes a person running kvzk2_game makes, one case each: what it
# says (asserted) and its exit code. The cases run at once, each its own
# kvzk2_game from dist/bin, against one kvzk2_server on a port of their own.
# Every wait is bounded; every process is stopped.
set -u
bin=$PWD
work=$(cd "$(mktemp -d "$bin/../run_failures.XXXXXX")" && pwd)
server=
pids=()
cleanup() {
  for pid in "${pids[@]}" $server; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "run_failures: $*"
  failed=$((failed + 1))
}

mkdir -p "$work/server_logs"
KOV_LOG_CONSOLE=0 KOV_LOG_DIR="$work/server_logs" ./kvzk2_server --port 0 </dev/null >"$work/server" 2>&1 &
server=$!
port=
for _ in $(seq 300); do
  port=$(sed -n 's/^kvzk2_server: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server"; echo "run_failures: the server did not listen"; exit 1; }
net=(--servers "127.0.0.1:$port")

# dist_copy <name> [file left out]: a dist/ of its own in $work/dists/<name>, its
# bin/ hard links where the file system allows them (the module looks for
# its fixtures beside itself), its resources/ a copy to change.
dist_copy() {
  local dist=$work/dists/$1 left_out=${2:-}
  mkdir -p "$dist/bin" "$dist/logs"
  for f in "$bin"/*; do
    # The folders runs leave in bin (EngineLog, cache, target) are theirs.
    [ -f "$f" ] || continue
    case $(basename "$f") in "$left_out" | *_tests | *_bench | fuzz_*) continue ;; esac
    ln "$f" "$dist/bin/" 2>/dev/null || cp -p "$f" "$dist/bin/"
  done
  cp -r "$bin/../resources" "$dist/resources"
}
dist_copy no_lgc_min liblgc_min.so
options=resources/host/options.ini
dist_copy options_garbage
printf '\x89PNG\r\n\x1a\n\x00\x01binary\n' >"$work/dists/options_garbage/$options"
dist_copy options_empty
: >"$work/dists/options_empty/$options"
dist_copy options_folder
rm "$work/dists/options_folder/$options" && mkdir "$work/dists/options_folder/$options"
dist_copy options_bad_line
sed -i '/^singlemode=0$/a singlemode 1' "$work/dists/options_bad_line/$options"
bad_line=$(grep -n '^singlemode 1$' "$work/dists/options_bad_line/$options" | cut -d: -f1)
# A log file on a full disk.
mkdir -p "$work/full"
ln -s /dev/full "$work/full/kvzk2_game.log"

# start <name> <directory> <command...>: runs it in the background, its
# output into $work/<name>.
start() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && exec "$@") </dev/null >"$work/$name" 2>&1 &
  pids+=($!)
  eval "pid_$name=$!"
}
game=(env KOV_LOG_CONSOLE=0 ./kvzk2_game)

start wrong_secret "$bin" "${game[@]}" -u:10001 "${net[@]}" --seconds 3 --set Account.Secret=0123456789abcdef0123
start unknown_account "$bin" "${game[@]}" -u:20001 "${net[@]}" --seconds 3
start empty_secret "$bin" "${game[@]}" -u:10003 "${net[@]}" --seconds 3 --set Account.Secret=
start router_key "$bin" "${game[@]}" -u:10001 "${net[@]}" --seconds 2 --set "Router.SecurityKey=another key, 16 chars or more"
# Long enough for the second login to replace it on a loaded machine.
start first_login "$bin" "${game[@]}" -u:10002 "${net[@]}" --seconds 30 --set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8
# With its console lines, where the loader says what it looked for.
start missing_module "$work/dists/no_lgc_min/bin" env KOV_LOG_CONSOLE=1 ./kvzk2_game -u:10003 --servers 127.0.0.1:1 --frames 5
start no_log_folder "$bin" env KOV_LOG_DIR="$work/nowhere" "${game[@]}" --set singlemode=1 --frames 5
start full_disk "$bin" env KOV_LOG_DIR="$work/full" "${game[@]}" --set singlemode=1 --frames 5
for s in INT TERM HUP; do start "signal_$s" "$bin" "${game[@]}" --set singlemode=1; done
for c in garbage empty folder bad_line; do
  start "options_$c" "$work/dists/options_$c/bin" "${game[@]}" --set singlemode=1 --frames 3
done
# The second login of 10002 once the first one is in.
for _ in $(seq 300); do
  grep -qs "accepted the request of user 10002" "$work/server_logs/kvzk2_server.log" && break
  sleep 0.1
done
start second_login "$bin" "${game[@]}" -u:10002 "${net[@]}" --seconds 3 --set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8
# The signals once each client says its log file, which it does with its
# handlers in place.
for s in INT TERM HUP; do
  for _ in $(seq 600); do
    grep -qs "^kvzk2_game: log file " "$work/signal_$s" && break
    sleep 0.1
  done
  eval "kill -$s \$pid_signal_$s"
done

# expect <name> <exit code> <text it says>...: waits for it (at most 60 s).
expect() {
  local name=$1 code=$2 pid rc before=$failed
  shift 2
  eval "pid=\$pid_$name"
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: still running"
    return
  fi
  wait "$pid"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, not $code"
  for text in "$@"; do
    grep -qF -- "$text" "$work/$name" || fail "$name: it does not say '$text'"
  done
  [ "$failed" -eq "$before" ] || { echo "--- $name"; cat "$work/$name"; }
}

refused="refused: the account did not prove itself (the server does not know it, or Account.Secret is not its secret)"
expect wrong_secret 1 "kvzk2_game: failed: QUEUE, user 10001: $refused"
expect unknown_account 1 "kvzk2_game: failed: QUEUE, user 20001: $refused"
expect empty_secret 1 "kvzk2_game: Account.Secret is empty: the client's links prove no account" \
  "kvzk2_game: failed: QUEUE, user 10003: $refused"
expect router_key 1 "kvzk2_game: failed: corekit: link 127.0.0.1:$port: the router key does not match" \
  "both ends need the same Router.SecurityKey"
expect first_login 1 "kvzk2_game: failed: QUEUE, user 10002: replaced by another login of the account"
expect second_login 0 "kvzk2_game: net mode, init 0"
missing=$work/dists/no_lgc_min/bin/liblgc_min.so
expect missing_module 1 "os: cannot load lgc_min.dll: $missing: cannot open shared object file" \
  "kvzk2_game: failed: the module lgc_min.dll could not be loaded: $missing: cannot open shared object file: No such file or directory"
expect no_log_folder 0 "kvzk2_game: cannot open the log file $work/nowhere/kvzk2_game.log: No such file or directory" \
  "kvzk2_game: single mode, init 0, frames 5"
expect full_disk 0 "kvzk2_game: cannot write the log file $work/full/kvzk2_game.log: No space left on device"
expect signal_INT 130 "(interrupted by SIGINT)"
expect signal_TERM 143 "(interrupted by SIGTERM)"
expect signal_HUP 129 "(interrupted by SIGHUP)"
# A bad options file is said, with the line, and the run goes on.
expect options_garbage 0 "kvzk2_game: ../$options holds no option; every option keeps the module's default" \
  "kvzk2_game: ../$options:1: '?PNG' is no option line ([section], key=value or a ; comment); the line is passed over"
expect options_empty 0 "kvzk2_game: ../$options is empty; every option keeps the module's default"
expect options_folder 0 "kvzk2_game: ../$options is a directory, not an options file; every option keeps the module's default"
expect options_bad_line 0 "kvzk2_game: ../$options:$bad_line: 'singlemode 1' is no option line"
# A log file that cannot be used is said once.
[ "$(grep -c "cannot open the log file" "$work/no_log_folder")" -eq 1 ] || fail "no_log_folder: said more than once"
[ "$(grep -c "cannot write the log file" "$work/full_disk")" -eq 1 ] || fail "full_disk: said more than once"
[ "$failed" -eq 0 ]
