# Runs kvzk2_game from dist/bin as the README's run command does, in single
# mode for a few frames, and checks its exit code, its summary and its log.
# A bad command line is refused, naming what is wrong; --help and --version
# answer.
set(log ../logs/kvzk2_game.log)
file(REMOVE ${log})
execute_process(COMMAND ${GAME} --set singlemode=1 --frames 5 -u:77
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kvzk2_game exited with ${rc}\n${out}\n${err}")
endif()
foreach(expected "log file \\.\\./logs/kvzk2_game\\.log" "single mode, init 0, frames 5, mean frame [0-9.]+ ms, worst frame [0-9.]+ ms, final UI status 0")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "summary lacks '${expected}':\n${out}")
  endif()
endforeach()
file(READ ${log} text)
# The log is UTF-8 throughout, the module's GB18030 texts converted.
execute_process(COMMAND iconv -f UTF-8 -t UTF-8 ${log} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT text MATCHES "开始检测显示信息")
  message(FATAL_ERROR "the log is no UTF-8 with the module's Chinese texts (${rc}: ${err}):\n${text}")
endif()
# The download-resource manager reads the shipped A-list.
foreach(expected "CGameDemo::init 0" "CGameDemo::init 1920:1200" "CGameDemo::init done"
                 "convert_format_from_xml :\\.\\.\\\\resources\\\\config\\\\client\\\\alist\\\\sample_alist\\.xml"
                 "\\[kvzk2_game\\] window frames 5" "\\[kvzk2_game\\] Release after 5 frames"
                 "\\[kvzk2_game\\] released")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "log lacks '${expected}':\n${text}")
  endif()
endforeach()

# Options are recognised whole: a near miss, a "-u:" inside an argument, an
# id that is no user number and a value that is no count are each refused,
# naming what is wrong, with the usage text. Each case: its arguments
# (between spaces), then what it says.
set(bad_lines
  "--frames|--frames wants a value"
  "--frame 5|unknown option '--frame'"
  "x-u:5|unknown option 'x-u:5'"
  "--frames 5x|bad value '5x' for --frames: a whole number of frames, 0 or more is wanted"
  "--frames=-1|bad value '-1' for --frames"
  "--seconds inf|bad value 'inf' for --seconds: a number of seconds, 0 or more is wanted"
  "--servers=localhost|bad value 'localhost' for --servers"
  "--servers 127.0.0.1:70000|bad value '127.0.0.1:70000' for --servers"
  "--set =1|bad value '=1' for --set: <option>=<value> is wanted"
  "--singlemode|unknown option '--singlemode'"
  "-u:abc|bad user id in '-u:abc': a whole number from 1 to 9223372036854775807 is wanted"
  "-u:-5|bad user id in '-u:-5'"
  "-u:0|bad user id in '-u:0'"
  "-u:18446744073709551616|bad user id in '-u:18446744073709551616'"
  "--set singelmode=1|--set singelmode=1 refused: no option Game.singelmode"
  "--set Game.SingleMode=1|no option Game.SingleMode (did you mean Game.singlemode?)"
  "--set=Qos.ReportServerPort=80x|--set Qos.ReportServerPort=80x refused: bad value '80x' for Qos.ReportServerPort: a whole number is wanted"
  "--set singlemode=yes|bad value 'yes' for singlemode: 1, 0, true or false is wanted"
  "--press|--press wants a value"
  "--press x --play y.xml|--press and --play each give the run its play: give one of them")
foreach(case IN LISTS bad_lines)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} arguments)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 expected)
  separate_arguments(parts UNIX_COMMAND "${arguments}")
  execute_process(COMMAND ${GAME} ${parts} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT err MATCHES "^kvzk2_game: ")
    message(FATAL_ERROR "the command line '${parts}' gave ${rc}, not 2 with '${expected}':\n${err}")
  endif()
endforeach()
# --press clicks the test room's start button once it shows, and the round
# starts; a control that never shows fails the run.
file(REMOVE ${log})
execute_process(COMMAND ${GAME} --set singlemode=1 --frames 10 --press 开始游戏
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${log} text)
if(NOT rc EQUAL 0 OR NOT text MATCHES "\\[play\\] step 1 press 开始游戏: ok"
   OR NOT text MATCHES "\\[roundplay\\] StartRound song 1001 on stage \"sample_stage\": stage loaded"
   OR NOT text MATCHES "journal: renderer.CreateScene\\(sample_stage\\)=scene1")
  message(FATAL_ERROR "--press gave ${rc}:\n${out}\n${err}\n${text}")
endif()
execute_process(COMMAND ${GAME} --set singlemode=1 --frames 3 --press Nothing
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "failed: play step 1 press Nothing: the run ended first: no button Nothing shows")
  message(FATAL_ERROR "an unshown --press control gave ${rc}:\n${err}")
endif()

# --play: the shipped single-mode play holds step by step and the run ends
# with it; a step that fails ends the run at once with exit 1, naming it; a
# play file that is wrong is refused before the run, with its line and column.
file(REMOVE ${log})
execute_process(COMMAND ${GAME} --set singlemode=1 --play ../resources/host/plays/single_round.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${log} text)
string(FIND "${text}" "[roundplay] round of song 1001 played to its end" round_end)
string(FIND "${text}" "[play] step 3 wait for window Tui_test/#1: ok" returned)
if(NOT rc EQUAL 0 OR NOT text MATCHES "\\[play\\] step 1 press Tui_test/#4: ok" OR round_end EQUAL -1
   OR returned LESS round_end)
  message(FATAL_ERROR "the single-mode play gave ${rc}:\n${out}\n${err}\n${text}")
endif()
string(RANDOM LENGTH 8 plays)
set(plays ${CMAKE_CURRENT_BINARY_DIR}/../plays_${plays})
file(WRITE ${plays}/status.xml "<play><wait status=\"74\" timeout=\"0.2\"/></play>")
file(WRITE ${plays}/button.xml "<play>\n  <sleep seconds=\"0.1\"/>\n  <press button=\"Tui_test/Nothing\" timeout=\"0.2\"/>\n</play>")
file(WRITE ${plays}/pointer.xml "<play><pointer do=\"click\" at=\"Tui_test\" x=\"-5\" y=\"0\"/></play>")
file(WRITE ${plays}/wrong.xml "<play>\n  <sleep seconds=\"1\"/>\n  <press button=\"start\" colour=\"red\"/>\n</play>")
file(WRITE ${plays}/sleep.xml "<play><sleep seconds=\"0.1\"/></play>")
# Plays given together run one after another, their steps counted on.
set(failing_plays
  "status.xml|step 1 wait for UI status 74: failed: timed out after 0.2 s: the UI status is 0"
  "sleep.xml status.xml|step 2 wait for UI status 74: failed: timed out after 0.2 s: the UI status is 0"
  "button.xml|step 2 press Tui_test/Nothing: failed: timed out after 0.2 s: no button Tui_test/Nothing shows"
  "pointer.xml|step 1 click the left button at (-5,0) of Tui_test: failed: no window lies under (-5,0) on the screen")
foreach(case IN LISTS failing_plays)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 play)
  list(GET case 1 said)
  separate_arguments(play_files UNIX_COMMAND "${play}")
  set(play_arguments)
  foreach(file IN LISTS play_files)
    list(APPEND play_arguments --play ${plays}/${file})
  endforeach()
  file(REMOVE ${log})
  execute_process(COMMAND ${GAME} --set singlemode=1 --seconds 20 ${play_arguments}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(READ ${log} text)
  string(FIND "${text}" "[play] ${said}" in_log)
  # Standard error names the step and why, after its own "failed:".
  string(REPLACE ": failed: " ": " why "${said}")
  string(FIND "${err}" "kvzk2_game: failed: play ${why}" in_err)
  if(NOT rc EQUAL 1 OR in_log EQUAL -1 OR in_err EQUAL -1 OR NOT out MATCHES "frames [0-9]+,")
    message(FATAL_ERROR "the play ${play} gave ${rc}, not 1 with '${said}':\n${out}\n${err}\n${text}")
  endif()
endforeach()
execute_process(COMMAND ${GAME} --set singlemode=1 --play ${plays}/wrong.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "kvzk2_game: ${plays}/wrong.xml:3:3: <press> takes no attribute colour; the play is refused\n"
   OR out MATCHES "log file")
  message(FATAL_ERROR "a wrong play gave ${rc}:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${plays})
# "--name=value" as well as "--name value"; --help and --version anywhere.
execute_process(COMMAND ${GAME} --set=singlemode=1 --frames=2 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "single mode, init 0, frames 2,")
  message(FATAL_ERROR "--name=value gave ${rc}:\n${out}\n${err}")
endif()
execute_process(COMMAND ${GAME} --frames x --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^kvzk2_game [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version gave ${rc}:\n${out}")
endif()
execute_process(COMMAND ${GAME} -u:abc --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: kvzk2_game")
  message(FATAL_ERROR "--help gave ${rc}:\n${out}")
endif()
foreach(expected "-u:<id>" "--servers <list>" "--frames N" "--seconds S" "--set <option>=<value>" "--press <control>"
                 "--play <file>"
                 "default: no frame limit" "default: none: the module dials the configured gateways")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help lacks '${expected}':\n${out}")
  endif()
endforeach()
