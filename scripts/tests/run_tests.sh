#!/usr/bin/env bash
# scripts/run, scripts/test and scripts/reach as a person runs them: --help answers at once
# without building, the README's add-account recipe works as written, a run
# without -u is the configured account's, the run's song comes over HTTPS and
# plays (the next run finds it in the store, and a level whose MD5 is not the
# server's is refused while the session goes on), Ctrl-C
# and SIGTERM during a run stop everything with a verdict, a server of one's
# own on the configured ports is said and left alone, and the runs of five
# trees at once do not meet. Each case runs at
# once in a copy of the tree whose build/default/dist holds the programs of
# the given dist folder (KOV_RUN_BUILD=0: nothing is built). What scripts/run
# builds (the target kov_run) holds no test, benchmark or fuzz target.
# usage: run_tests.sh <repository root> <build folder>
set -u
root=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
dist=$build/dist
work=$(cd "$(mktemp -d "$dist/../scripts_tests.XXXXXX")" && pwd)
pids=()
# Each case's process, by the case's name.
declare -A pid_of
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  for_tree_processes "$work" kill -KILL
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "scripts tests: $*"
  failed=$((failed + 1))
}
# for_tree_processes <folder> <command...>: runs command with the id of
# every process whose working directory lies in folder.
for_tree_processes() {
  local folder=$1 link
  shift
  for link in /proc/[0-9]*/cwd; do
    case $(readlink "$link" 2>/dev/null) in "$folder"/*) "$@" "$(basename "$(dirname "$link")")" 2>/dev/null ;; esac
  done
}

# tree <name> [built]: a copy of what a person's tree holds, in $work/<name>;
# built: with a build/default/dist of the given programs.
tree() {
  local t=$work/$1
  mkdir -p "$t/cmake"
  cp -r "$root/scripts" "$root/resources" "$t/"
  cp "$root/README.md" "$t/"
  cp "$root/cmake/mirror_resources.cmake" "$t/cmake/"
  [ "${2:-}" = built ] || return 0
  mkdir -p "$t/build/default/dist/bin" "$t/build/default/dist/logs"
  for f in "$dist"/bin/*; do
    # The folders the client and the tests leave in bin (EngineLog, cache,
    # target) are a run's own, not the tree's.
    [ -f "$f" ] || continue
    case $(basename "$f") in *_tests | *_bench | fuzz_*) continue ;; esac
    ln "$f" "$t/build/default/dist/bin/" 2>/dev/null || cp -p "$f" "$t/build/default/dist/bin/"
  done
  cp -r "$dist/resources" "$dist/remote" "$t/build/default/dist/"
  # The store as a fresh build leaves it: nothing the client fetched.
  rm -rf "$t/build/default/dist/resources/audio/Music/90000001.ogg" "$t/build/default/dist/resources/level/90000001".* \
    "$t/build/default/dist/resources/level/900001"
  (cd "$dist/remote" && find . -type f) | while read -r f; do rm -f "$t/build/default/dist/resources/$f"; done
}
# start <name> <command...>: runs it in its tree in the background, in a
# process group of its own as a terminal would, its output into $work/<name>.out.
start() {
  local name=$1
  shift
  (cd "$work/$name" && export KOV_RUN_BUILD=0 && exec setsid "$@") </dev/null >"$work/$name.out" 2>&1 &
  pids+=($!)
  pid_of[$name]=$!
}
# finish <name> <exit code>: waits for it (at most 90 s) and checks its code.
finish() {
  local name=$1 code=$2 pid rc
  pid=${pid_of[$name]}
  for _ in $(seq 900); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { fail "$name: still running"; return; }
  wait "$pid"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, not $code"
}
says() {
  local name=$1 text
  shift
  for text in "$@"; do grep -qF -- "$text" "$work/$name.out" || fail "$name: it does not say '$text'"; done
}
# Waits (at most 60 s) until the client of a tree is in its frame loop.
running() {
  for _ in $(seq 600); do
    grep -qs "\[kvzk2_game\] init returned" "$work/$1"/build/default/dist/logs/latest/kvzk2_game.log && return 0
    sleep 0.1
  done
  fail "$1: the client did not start"
  return 1
}

# What a run builds: the programs, the module and the stand-ins, no test.
grep -q -- "--target kov_run" "$root/scripts/run" || fail "scripts/run builds more than the target kov_run"
run_builds=$(ninja -C "$build" -t commands kov_run)
grep -q "kvzk2_game" <<<"$run_builds" || fail "kov_run does not build kvzk2_game"
if grep -qE -- "-o [^ ]*(_tests|_bench|/fuzz_[a-z_]+)( |$)" <<<"$run_builds"; then
  fail "kov_run builds tests, benchmarks or fuzz targets:"
  grep -oE -- "-o [^ ]*(_tests|_bench|/fuzz_[a-z_]+)( |$)" <<<"$run_builds" | head -5
fi

for t in help_run help_test help_reach; do tree "$t"; done
for t in recipe ctrl_c sigterm port_taken no_user; do tree "$t" built; done

for t in songs wrong_md5; do tree "$t" built; done
# The song the run's song book readies, the second time from the store.
ln -s songs "$work/songs_again"
# A server whose MD5 list does not describe its level files.
sed -i -E 's/^[0-9a-f]{32}/0123456789abcdef0123456789abcdef/' \
  "$work/wrong_md5/build/default/dist/remote/level/90000001.md5"
cat >"$work/home_only.xml" <<'PLAY'
<play>
  <wait status="74" timeout="20"/>
  <wait window="CUS_Zk2_New_HomePage"/>
  <sleep seconds="3"/>
</play>
PLAY

# --help is said at once, before any set-up or build.
for script in run test reach; do
  start "help_$script" timeout 10 "scripts/$script" --help
  finish "help_$script" 0
  says "help_$script" "usage: scripts/$script"
  [ ! -e "$work/help_$script/build" ] || fail "help_$script: it built something"
done

# The README's add-account recipe, its commands as they stand.
recipe=$(awk '/To add a test account/ { found = 1 } found && /^    / { sub(/^    /, ""); print; seen = 1; next }
              seen { exit }' "$root/README.md")
[ -n "$recipe" ] || fail "the README has no add-account recipe"
printf '%s\n' "$recipe" >"$work/recipe.sh"
start recipe bash "$work/recipe.sh"

# A server of the person's own on the configured ports.
(cd "$work/port_taken/build/default/dist/bin" && exec env KOV_LOG_CONSOLE=0 ./kvzk2_server) </dev/null \
  >"$work/own_server.out" 2>&1 &
own=$!
pids+=("$own")
for _ in $(seq 100); do grep -qs "listening on\|cannot listen" "$work/own_server.out" && break; sleep 0.1; done
start port_taken scripts/run

# Options without -u: the module logs in as its configured user, 10001, and
# the run is 10001's, its play the home-page tour.
start no_user scripts/run --set UIMain.ReturnMode=0
start songs scripts/run --journal "$work/songs.journal"
start wrong_md5 scripts/run --play "$work/home_only.xml"
start ctrl_c scripts/run -u:10001 --seconds 60
start sigterm scripts/run -u:10002 --set Account.Secret=16d27fb980bb1bcdbb481236d6a51ac8 --seconds 60
running ctrl_c && kill -INT -- "-${pid_of[ctrl_c]}"
running sigterm && kill -TERM "${pid_of[sigterm]}"

finish recipe 0
says recipe "scripts/run: the queue client registered with kvzk2_server" "scripts/run: passed"
grep -qs "accepted the request of user 10004" "$work/recipe"/build/default/dist/logs/latest/kvzk2_server.log ||
  fail "recipe: the server did not accept account 10004"

finish port_taken 0
# Only while the person's own server holds the ports is the run's fallback
# certain to show: a server of another checkout may hold them, and leave,
# before its own could listen.
if grep -q "listening on" "$work/own_server.out"; then
  says port_taken "Address already in use" "so this run's kvzk2_server listens on free ports, and the client is told them" \
    "scripts/run: passed"
  kill -0 "$own" 2>/dev/null || fail "port_taken: the person's own server is gone"
  [ -s "$work/port_taken/build/default/dist/logs/kvzk2_server.log" ] || fail "port_taken: the own server's log is gone"
else
  says port_taken "scripts/run: passed"
fi

finish no_user 0
says no_user "scripts/run: the client logged 10001 in through its role choice to the home page (UI status 74)" \
  "the play resources/host/plays/home_tour.xml" "scripts/run: passed"

# The song book: the song and its level come over HTTPS, the level is
# checked, the song plays; a second run finds everything in the store.
finish songs 0
says songs "all verified; 1 archive extracted (2 files)" "kvzk2_game: music: song 90000001 played" \
  "step 7 wait for song 90000001 to play: ok" "scripts/run: passed"
# The background downloads: a game mode's list, the host's dance actions and
# a shop item's file.
says songs "fetched over https: ui/mode/rythm_notes.dds" "fetched over https: art/role/actions/dance/hall_spin_f01.ani" \
  "fetched over https: art/role/bodypart/shop/suit_stage_01.pce"
# The hall's dais, a scene object of the home page's stage.
says songs "fetched over https: art/stage/zk2_ui_stage/hall_dais.dml"
# The avatar's hairpin, only on the server: the ring and the percentage over
# the avatar while it comes (at least one step past 0), then the hairpin put
# on by the builder the finished download makes.
says songs "fetched over https: art/role/adornment/hairpin_001.pce"
j=$work/songs.journal
ring=$(grep -n -m1 'renderer.CreateEffect(../resources/art/eff/web/web_player_loading.spe,' "$j" | cut -d: -f1)
step=$(grep -n -m1 'renderer.CreateEffect(../resources/art/eff/web/web_shuzi_[1-9].spe,' "$j" | cut -d: -f1)
worn=$(grep -n -m1 'renderer.CreateAdornmentTask(../resources/art/role/adornment/hairpin_001.pce,' "$j" | cut -d: -f1)
{ [ -n "$ring" ] && [ -n "$step" ] && [ -n "$worn" ] && [ "$ring" -lt "$step" ] && [ "$step" -lt "$worn" ]; } ||
  fail "songs: no ring ($ring), percentage past 0 ($step) and hairpin put on after them ($worn)"
# The home page's hall: its stage with the settings and scene objects.
grep -qE "^kvzk2_game: stage: zk2_ui_stage, [1-9][0-9]* objects, [1-9][0-9]* lights, LOD 2$" "$work/songs.out" ||
  fail "songs: no summary line of the hall's stage"
start songs_again scripts/run
finish songs_again 0
says songs_again "kvzk2_game: downloads: 0 files, 0.0 MB over HTTPS, all verified; 0 archives extracted (0 files)" \
  "kvzk2_game: music: song 90000001 played" "no file was fetched" "scripts/run: passed"

# A level whose MD5 is not the server's: the song is refused, what it
# brought is removed and the reason logged, and the session goes on.
finish wrong_md5 0
says wrong_md5 "1 archive extracted (2 files)" \
  "the client logged 10001 in through its role choice to the home page" "scripts/run: passed"
# The hub may go on to another song of its list, never to the refused one.
! grep -q "kvzk2_game: music: song 90000001 played" "$work/wrong_md5.out" || fail "wrong_md5: the refused song played"
grep -qsE "\[songbook\] song 90000001 refused: its level file 90000001.xm6 has the MD5 [0-9a-f]{32}, \
not the server's 0123456789abcdef0123456789abcdef; [1-9][0-9]* of its files removed" \
  "$work/wrong_md5/build/default/dist/logs/latest/kvzk2_game.log" || fail "wrong_md5: the refusal was not logged"
left=$(cd "$work/wrong_md5/build/default/dist" && ls resources/audio/Music/90000001.ogg resources/level/90000001.* \
  resources/level/900001/* bin/target/*/900001/* 2>/dev/null)
[ -z "$left" ] || fail "wrong_md5: the refused song's files are left: $left"

for t in ctrl_c sigterm; do
  code=130 signal=SIGINT
  [ "$t" = sigterm ] && code=143 signal=SIGTERM
  finish "$t" "$code"
  says "$t" "(interrupted by $signal)" "scripts/run: interrupted by $signal" "scripts/run: this run's logs are in"
  grep -q "No such process" "$work/$t.out" && fail "$t: it printed a failed kill"
  left=$(for_tree_processes "$work/$t" echo)
  [ -z "$left" ] || fail "$t: processes left: $left"
done

# Good runs log no error but those the client logs by design.
for t in recipe port_taken no_user; do
  ! grep -q "the client logged [0-9]* lines at level error or worse" "$work/$t.out" || fail "$t: a good run logged errors"
done
# Five trees ran at once: no full client met another tree's mark.
for t in recipe port_taken no_user ctrl_c sigterm; do
  ! grep -qs "another full client holds the mark" "$work/$t"/build/default/dist/logs/latest/kvzk2_game.log ||
    fail "$t: its client met the full-client mark of another tree's run"
done

[ "$failed" -eq 0 ] || for f in "$work"/*.out; do echo "--- $f"; grep -v "^20..-..-.. " "$f"; done
[ "$failed" -eq 0 ]
