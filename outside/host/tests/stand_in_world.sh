# shellcheck shell=bash
# The stand-in servers for the end-to-end tests, sourced by them: each on
# ports of its own, every wait bounded. A test sets $out (its folder) and
# calls stop_all on its way out.
pids=()

# The port of the "<name>: listening on 127.0.0.1:<port>" line of an output
# file, waited for (30 s at most) while the process runs.
port_of() {
  local name=$1 output=$2 pid=$3 port
  for _ in $(seq 300); do
    port=$(sed -n "s/^$name: listening on 127\\.0\\.0\\.1:\\([0-9][0-9]*\\)\$/\\1/p" "$output" 2>/dev/null)
    [ -n "$port" ] && { echo "$port"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_server <name> [kvzk2_server options...]: kvzk2_server on free ports
# (unless the options name --port), its output in $out/<name>; sets
# server_pid, queue_port and servers (the client's --servers list).
start_server() {
  local name=$1
  shift
  case " $* " in *" --port "*) ;; *) set -- --port 0 "$@" ;; esac
  # shellcheck disable=SC2154 # the sourcing test's folder
  KOV_LOG_CONSOLE=1 ./kvzk2_server "$@" </dev/null >"$out/$name" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  # shellcheck disable=SC2034 # read by the sourcing test
  queue_port=$(port_of kvzk2_server "$out/$name" "$server_pid") || return 1
  servers=$(sed -n 's/^kvzk2_server: servers //p' "$out/$name")
  [ -n "$servers" ]
}

# stop <pid>: SIGTERM, then its exit code once it ended within 20 s (124
# when it did not).
stop() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && return 124
  wait "$pid"
}

stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  pids=()
}
