# Runs kvzk2_game from dist/bin as the README's run command does, in single
# mode for a few frames, and checks its exit code, its summary and its log.
# A bad command line is refused and --help answers.
set(log ../logs/kvzk2_game.log)
file(REMOVE ${log})
execute_process(COMMAND ${GAME} --set singlemode=1 --frames 5 -u:77
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kvzk2_game exited with ${rc}\n${out}\n${err}")
endif()
foreach(expected "log file \\.\\./logs/kvzk2_game\\.log" "init 0, frames 5, mean frame [0-9.]+ ms, worst frame [0-9.]+ ms, final UI status 0")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "summary lacks '${expected}':\n${out}")
  endif()
endforeach()
file(READ ${log} text)
# The download-resource manager reads the shipped A-list.
foreach(expected "CGameDemo::init 0" "CGameDemo::init 1920:1200" "CGameDemo::init done"
                 "convert_format_from_xml :\\.\\.\\\\resources\\\\config\\\\client\\\\alist\\\\sample_alist\\.xml"
                 "\\[kvzk2_game\\] window frames 5" "\\[kvzk2_game\\] Release after 5 frames"
                 "\\[kvzk2_game\\] released")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "log lacks '${expected}':\n${text}")
  endif()
endforeach()

# Options are recognised whole: a near miss, a "-u:" inside an argument and a
# value that is no count are each refused with the usage text.
foreach(bad "--frames" "--frame;5" "x-u:5" "--frames;5x" "--seconds;inf" "--set;=1" "--singlemode")
  execute_process(COMMAND ${GAME} ${bad} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: kvzk2_game")
    message(FATAL_ERROR "the command line '${bad}' gave ${rc}:\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${GAME} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: kvzk2_game")
  message(FATAL_ERROR "--help gave ${rc}:\n${out}")
endif()
foreach(expected "-u:<id>" "--servers <list>" "--frames N" "--seconds S" "--set <option>=<value>"
                 "default: no frame limit" "default: none: the module dials the configured gateways")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help lacks '${expected}':\n${out}")
  endif()
endforeach()
