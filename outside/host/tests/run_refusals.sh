#!/usr/bin/env bash
# One refusal of each kind the stand-in server scripts, each against a
# client of its own on servers of its own: the text the player is shown (a
# play step waits for it in the window that shows it) and the state the
# client ends in (its final UI status, or the process's end). Run from
# dist/bin; every wait is bounded, every process stopped.
set -u
out=$(mktemp -d)
trap 'stop_all; rm -rf "$out"' EXIT
. "$(dirname "$0")/stand_in_world.sh"
failed=0
fail() {
  echo "run_refusals: $*"
  failed=1
}
show() {
  for f in "$out/$1"/*; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
}
secret_10002=16d27fb980bb1bcdbb481236d6a51ac8
box=songbook_msgbox/rv_des
# The role-creation page up to its start, with the random nickname taken.
to_start='<wait status="62" timeout="30"/>
  <wait window="wnd_create_newrole/EditBox_role_nick" filled="1" except="输入昵称八个汉字" timeout="20"/>
  <press button="wnd_create_newrole/btn_start"/>'

# refusal <name> <account> "<kvzk2_server options>" "<play steps>" <exit code> <final UI status or "-">
refusal() {
  local name=$1 account=$2 options=$3 steps=$4 code=$5 status=$6 rc
  mkdir -p "$out/$name"
  printf '<play>\n  %s\n</play>\n' "$steps" >"$out/$name/play.xml"
  local secret=()
  [ "$account" = 10002 ] && secret=(--set "Account.Secret=$secret_10002")
  # shellcheck disable=SC2086
  if ! KOV_LOG_DIR=$out/$name start_server "$name/server" $options; then
    fail "$name: the server did not listen"
    show "$name"
    return
  fi
  KOV_LOG_DIR=$out/$name KOV_NAMED_OBJECTS=$out/$name/named KOV_LOG_CONSOLE=0 timeout 120 \
    ./kvzk2_game -u:"$account" "${secret[@]}" --servers "$servers" --play "$out/$name/play.xml" </dev/null \
    >"$out/$name/game" 2>&1
  rc=$?
  stop "$server_pid" || fail "$name: the server did not stop"
  local before=$failed
  [ "$rc" -eq "$code" ] || fail "$name: kvzk2_game exited $rc, not $code"
  grep -q "\[play\] step [0-9]* .*: failed" "$out/$name/kvzk2_game.log" && fail "$name: a step of its play failed"
  if [ "$status" != - ]; then
    grep -q "final UI status $status\$" "$out/$name/game" || fail "$name: the client did not end in UI status $status"
  fi
  case $options in
    *--refuse*) grep -q "refused .* (scripted)" "$out/$name/kvzk2_server.log" || fail "$name: the server refused nothing" ;;
  esac
  [ "$failed" -eq "$before" ] || show "$name"
}

# The login's own answer: the server is busy (tip 117); the login stops.
refusal login_busy 10001 "--refuse AccountLogin=9" \
  "<wait window=\"$box\" text=\"服务器繁忙，请稍后连接！\" timeout=\"30\"/>" 0 27
# A suspended account: the time left, and its acknowledgement quits.
refusal suspended 10001 "--refuse AccountLogin=-3661" \
  "<wait window=\"$box\" text=\"您的账号已被暂时限制登录，剩余时间：1小时1分1秒。如有疑问，请联系客服。\" timeout=\"30\"/>
  <press button=\"songbook_msgbox/btn_only_ok\"/>
  <sleep seconds=\"10\"/>" 3 -
# The role's data refused: tip 112, and the account counts as having none.
refusal role_data 10001 "--refuse LoadRole=-1" \
  "<wait window=\"$box\" text=\"对不起，人物信息异常，请重试\" timeout=\"30\"/>
  <wait status=\"62\"/>" 0 62
# The role's choice refused (tip 108): the login stops.
refusal role_choice 10001 "--refuse ChooseRole=-1" \
  "<wait window=\"$box\" text=\"对不起，人物信息出现错误，原因未知\" timeout=\"30\"/>" 0 27
# A new role's nickname refused: the page's own tip, and it stays usable.
refusal nickname 10002 "--refuse CreateRole=-7" \
  "$to_start
  <wait window=\"wnd_create_newrole/RichEditR4\" text=\"该昵称包含非法字符，请重新输入\"/>
  <wait window=\"wnd_create_newrole/btn_start\"/>" 0 62
# The channel a new role enters refused: tip 102.
refusal new_role_channel 10002 "--refuse EnterChannel=1" \
  "$to_start
  <wait window=\"$box\" text=\"对不起，读取频道数据失败，请重试\"/>" 0 62
# A busy queue ends its link with reason 4: the server-busy box, and the
# host counts a link the server ended as the run's failure.
refusal queue_busy 10001 "--refuse Enqueue=4" \
  "<wait window=\"$box\" text=\"服务器繁忙，请稍后连接\" timeout=\"30\"/>" 1 27
# A channel switch refused: the result goes back to the frame that asked;
# the client stays where it was.
refusal channel_switch 10001 "--refuse SwitchChannel=-1" \
  "<wait status=\"74\" timeout=\"30\"/>
  <signal name=\"switch_channel\" server_kind=\"52\" server_name=\"LOGIN1\" channel=\"2\" expect=\"-1\" timeout=\"30\"/>" 0 74
# The login server ends the link with a reason of its own once the client
# is on the home page: logged in elsewhere (4000).
refusal logged_in_elsewhere 10001 "--fault ReportUIStatus=end:4000" \
  "<wait status=\"74\" timeout=\"30\"/>
  <wait window=\"$box\" text=\"您的账号在另一地点登录，您被迫下线。如果不是您本人操作，请您尽快修改密码。\"/>" 0 74
[ "$failed" -eq 0 ]
