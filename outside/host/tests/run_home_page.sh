#!/usr/bin/env bash
# The home page in 3D, end to end: the stand-in server and kvzk2_game in net
# mode from dist/bin, test account 10001 playing home_tour.xml with the
# host's journal written. The avatar is dressed by the appearance builder
# (its parts' tasks made and applied in order), the click on it starts the
# dance, whose action periods reach the engine with an effect of every
# listener kind, the drag turns the camera, and the summary says so. Every
# wait is bounded; the server is always stopped.
set -u
out=$(mktemp -d)
server=
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  [ -n "$server" ] && kill -KILL "$server" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
fail() {
  echo "run_home_page: $*"
  echo "--- server"; cat "$out/server" 2>/dev/null
  echo "--- game"; cat "$out/game" 2>/dev/null
  exit 1
}
# The port of the "kvzk2_server: listening on 127.0.0.1:<port>" line, waited
# for while the server runs.
port_of() {
  local port
  for _ in $(seq 300); do
    port=$(sed -n 's/^kvzk2_server: listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$out/server")
    [ -n "$port" ] && { echo "$port"; return 0; }
    kill -0 "$server" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

KOV_LOG_CONSOLE=1 ./kvzk2_server --port 0 </dev/null >"$out/server" 2>&1 &
server=$!
port_of >/dev/null || fail "the server did not listen"
list=$(sed -n 's/^kvzk2_server: servers //p' "$out/server")
[ -n "$list" ] || fail "the server named no servers"
# The play ends the run, each of its steps bounded. Its last step waits for
# the lobby's song, which needs the download server (run_net_mode.sh's
# part): this run plays the tour without it.
sed '/<wait music=/d' ../resources/host/plays/home_tour.xml >"$out/home_tour.xml"
./kvzk2_game -u:10001 --servers "$list" --play "$out/home_tour.xml" \
  --journal "$out/journal" </dev/null >"$out/game" 2>&1 || fail "kvzk2_game failed"
kill -TERM "$server"
wait "$server"
server=

j=$out/journal
[ -s "$j" ] || fail "no journal"
has() { grep -Eq -- "$1" "$j" || fail "no journal entry like: $1 ($2)"; }
grep -q "final UI status 74" "$out/game" || fail "the run did not end on the home page"

# The builder's dressing: each part's task made, then applied in that order,
# and the bracelet on the adornment slot 3.
parts="f_body_01 f_skin_01 f_face_01 f_hair_02 f_coat_03 f_hand_01 f_pants_03 f_socks_01 f_shoes_02"
made=$(sed -n 's|^renderer\.CreateBodyPartTask(\.\./resources/art/role/bodypart/newrole/\([a-z0-9_]*\)\.pce,.*)=\(task[0-9]*\)$|\1 \2|p' "$j" | head -9)
[ "$(echo "$made" | cut -d' ' -f1 | tr '\n' ' ')" = "$parts " ] || fail "the dressed parts were: $made"
tasks=$(echo "$made" | cut -d' ' -f2 | tr '\n' ' ')
applied=$(sed -n 's/^avatar1\.ApplyBodyPartTask(\(task[0-9]*\))$/\1/p' "$j" | head -9 | tr '\n' ' ')
[ "$applied" = "$tasks" ] || fail "the parts' tasks $tasks were applied as $applied"
has '^renderer\.CreateAdornmentTask\(\.\./resources/art/role/adornment/bracelet_001\.pce,' "the bracelet"
has '^avatar1\.ApplyAdornmentTask\(3,task' "the bracelet in slot 3"
has '^pet1\.SetAdornmentResource\(0,\.\./resources/art/role/bodypart/newrole/pet_f_body_01\.pce\)' "the pet's body"

# What each listener kind did (numbered by kind).
eff='^renderer\.CreateEffect\(\.\./resources/art/eff/period'
vanish=$(sed -n 's|^renderer\.CreateEffect(\.\./resources/art/eff/period/vanish\.spe,.*)=\(effect[0-9]*\)$|\1|p' "$j")
[ -n "$vanish" ] || fail "0 visible: no vanishing effect"
# The effect put on the avatar, then the avatar hidden (render flag 0x8000).
sed -n "/^$vanish\.AttachToParent(avatar1,/,\$p" "$j" | grep -Eq '^avatar1\.SetRenderFlags\(0x[0-9a-f]*[89a-f][0-9a-f]{3}\)$' ||
  fail "0 visible: the avatar was not hidden under its vanishing effect"
has '^avatar[2-9]\.SetVectors\([0-9]+,[01],1,1,0\.5,0\.5,0,0,1\)$' "1 dissolve: the copy's values"
has '^avatar1\.SetRootTransform\('             "2 cut: the root moved"
has '^avatar1\.CreateSoundEvent\(ACTION_EVENT_MUSIC,\.\./resources/audio/Music/home_dance\.ogg,' "3 music"
has '^avatar1\.PlayDressAction\(4,coat_swing,'  "4 dress action"
has '^wnd[0-9]+\.SetEffectPath\(\.\./resources/art/eff/ui/common/ui_jiemian_jindutou\.spe\)$' "5 UI effect"
has "$eff/water_ripple\.spe,"                    "6 water level"
has "$eff/change_spark\.spe,"                    "7 change of effects"
has "$eff/gradient_glow\.spe,"                   "8 gradient"
has '^renderer\.SetPerspective\(54\.432,0\.8,'   "10 UI camera: the framing"
has '^camera[0-9]+\.LookAt\(0,-310,180,'         "10 UI camera: the hall camera"
has '^avatar1\.BeginGradientDissolve\(1,0\.5,0\.2,0\.2,0\.8,edge\)$' "12 gradient dissolve"
has "$eff/dance_aura\.spe,"                      "13 the dance's effects"
has '^avatar1\.SetBodyPartResource\(\.\./resources/art/role/bodypart/newrole/f_coat_01\.pce\)$' "14 cloth"
has "$eff/cloth_glow\.spe,"                      "14 cloth: its effect"
has '\.Draw3DText\([^,]*,0,0,0,1\.98,'          "15 scale: the label of a 1.2 times taller avatar"
has '^avatar1\.SetBodyPartResource\(\.\./resources/art/role/bodypart/spring/f_barefoot_01\.pce\)$' "16 the outfit"
has '^avatar1\.SetBodyPartResource\(\.\./resources/art/role/bodypart/beach/f_beach_chair_01\.pce\)$' "16 the beach-seat outfit"
has '\.frame\.silhouette\.SetCorners\(0\.5,0,1\.8;-0\.5,0,1\.8;-0\.5,0,0;0\.5,0,0\)$' "17 silhouette"
has '\.frame\.silhouette\.SetSkeletonModel\(avatar1\)$' "17 silhouette: on the avatar"

# The summary: the two actors built, every kind applied, the pick, the two
# labels and the drag's turns.
s() { grep -Eq "^kvzk2_game: $1\$" "$out/game" || fail "no summary line like: $1"; }
s 'appearance: 2 actors built, 15 items, 3 strategies'
s 'action periods: [0-9]+ events of 16 kinds'
s 'scene: 1 pick, 2 labels, [0-9]+ camera steps'
steps=$(sed -n 's/^kvzk2_game: scene: .*, \([0-9]*\) camera steps$/\1/p' "$out/game")
[ "$steps" -ge 3 ] || fail "only $steps camera steps"
exit 0
