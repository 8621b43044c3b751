# clang-tidy over some sources of a system library, with the checks of the
# root .clang-tidy, two of them narrowed to what the house asks of them:
#   - readability-magic-numbers counts only for a number that is the key,
#     type or id given to a QoS value setter or report (SetIntValue,
#     SetValue, SetStringValue, GetIntValue, GetStringValue; Report, also its
#     second argument), the layer or value given to a host window
#     (SetLayer, SetHostWindowValue, GetHostValue, ApplyHostValue), or a
#     number a status is compared with;
#   - modernize-use-nodiscard counts only for a function whose return is a
#     status: a check (Check..., Validate..., Verify..., Try...) or an
#     attempt named by its verb (Load, Read, Open, Parse, Decode, Extract,
#     Unpack, Save, Write, Send, Init, alone or with From..., File, Bytes,
#     Text, Stream, Record or Blob), not a getter that reads like one.
# Every other finding of the checks counts as it is. With KOV_STAMP, a clean
# run leaves a stamp, and a later run whose sources' objects (KOV_OBJECTS),
# .clang-tidy files and this script are all older than the stamp does not
# run again: the test command builds before it tests, and the build remakes
# an object whenever its source or a header it includes changes. The
# compilation database is the build's, less the GB18030 execution character
# set, which clang does not know (written by the tidy_database fixture).
# cmake -DKOV_TIDY=<clang-tidy> -DKOV_DATABASE=<dir> -DKOV_HEADERS=<regex> -DKOV_FILES=<a|b|...>
#       [-DKOV_SOURCE_DIR=<root> -DKOV_OBJECTS=<a.o|b.o|...> -DKOV_STAMP=<file>] -P run_tidy.cmake
# cmake -DKOV_BINARY_DIR=<build dir> -DKOV_DATABASE=<dir> -P run_tidy.cmake    (the database only)
cmake_minimum_required(VERSION 3.25)

if(KOV_BINARY_DIR)
  file(READ ${KOV_BINARY_DIR}/compile_commands.json kov_commands)
  string(REPLACE "-fexec-charset=GB18030" "" kov_commands "${kov_commands}")
  file(WRITE ${KOV_DATABASE}/compile_commands.json "${kov_commands}")
  return()
endif()

string(REPLACE "|" ";" kov_files "${KOV_FILES}")
string(REPLACE "|" ";" kov_objects "${KOV_OBJECTS}")

# The configurations that apply: the root's and those of the folders down to each file.
set(kov_inputs ${CMAKE_CURRENT_LIST_FILE})
foreach(file IN LISTS kov_files)
  get_filename_component(folder ${file} DIRECTORY)
  while(KOV_SOURCE_DIR AND folder MATCHES "^${KOV_SOURCE_DIR}")
    if(EXISTS ${folder}/.clang-tidy)
      list(APPEND kov_inputs ${folder}/.clang-tidy)
    endif()
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES kov_inputs)
if(KOV_STAMP)
  set(kov_fresh TRUE)
  foreach(input IN LISTS kov_inputs kov_objects)
    if("${input}" IS_NEWER_THAN "${KOV_STAMP}")
      set(kov_fresh FALSE)
    endif()
  endforeach()
  if(kov_fresh)
    message(STATUS "clang-tidy: nothing changed since the last clean run")
    return()
  endif()
  file(REMOVE ${KOV_STAMP})
endif()
execute_process(COMMAND ${KOV_TIDY} -p ${KOV_DATABASE} --quiet "--header-filter=${KOV_HEADERS}" ${kov_files}
  OUTPUT_VARIABLE kov_output ERROR_VARIABLE kov_errors RESULT_VARIABLE kov_rc)

# One list element per output line; the semicolons of quoted code kept apart.
string(REPLACE ";" "<semicolon>" kov_output "${kov_output}")
string(REPLACE "\n" ";" kov_lines "${kov_output}")

# What stands before a number that counts (the line up to it), and after
# one (the line from it).
set(kov_first_argument "(SetIntValue|SetValue|SetStringValue|GetIntValue|GetStringValue|Report|SetLayer|SetHostWindowValue|GetHostValue[0-9]?|ApplyHostValue)[ \t]*\\([^,()]*$")
set(kov_report_id "Report[ \t]*\\([^,()]*,[^,()]*$")
set(kov_status_before "[Ss]tatus[A-Za-z0-9_]*[ \t]*(\\(\\))?[ \t]*(==|!=)[ \t]*-?$")
set(kov_status_after "^[0-9.]+[fFuUlL]*[ \t]*(==|!=)[ \t]*[A-Za-z0-9_.>-]*[Ss]tatus")
set(kov_status_return "'((Check|Validate|Verify)[A-Za-z0-9_]*|Try[A-Z][A-Za-z0-9_]*|(Load|Read|Open|Parse|Decode|Extract|Unpack|Save|Write|Send|Init)(From[A-Za-z0-9_]*|File|Bytes|Text|Stream|Record|Blob)?)'")

set(kov_findings)
list(LENGTH kov_lines kov_count)
set(kov_index 0)
while(kov_index LESS kov_count)
  list(GET kov_lines ${kov_index} kov_line)
  math(EXPR kov_index "${kov_index} + 1")
  if(NOT kov_line MATCHES "^([^ ]+):([0-9]+):([0-9]+): (warning|error): (.*) \\[([^]]+)\\]$")
    continue()
  endif()
  set(kov_where ${CMAKE_MATCH_1}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3})
  set(kov_column ${CMAKE_MATCH_3})
  set(kov_message "${CMAKE_MATCH_5}")
  set(kov_check ${CMAKE_MATCH_6})
  # clang-tidy quotes the source line under each finding.
  set(kov_code "")
  if(kov_index LESS kov_count)
    list(GET kov_lines ${kov_index} kov_code)
  endif()
  if(kov_check STREQUAL "readability-magic-numbers")
    math(EXPR kov_before "${kov_column} - 1")
    string(REPLACE "<semicolon>" ";" kov_plain "${kov_code}")
    string(SUBSTRING "${kov_plain}" 0 ${kov_before} kov_head)
    string(SUBSTRING "${kov_plain}" ${kov_before} -1 kov_tail)
    if(NOT kov_head MATCHES "${kov_first_argument}" AND NOT kov_head MATCHES "${kov_report_id}"
       AND NOT kov_head MATCHES "${kov_status_before}" AND NOT kov_tail MATCHES "${kov_status_after}")
      continue()
    endif()
  elseif(kov_check STREQUAL "modernize-use-nodiscard")
    if(NOT kov_message MATCHES "${kov_status_return}")
      continue()
    endif()
  endif()
  string(STRIP "${kov_code}" kov_code)
  list(APPEND kov_findings "  ${kov_where}: ${kov_message} [${kov_check}]\n      ${kov_code}")
endwhile()

if(kov_findings)
  list(REMOVE_DUPLICATES kov_findings)
  list(JOIN kov_findings "\n" kov_text)
  string(REPLACE "<semicolon>" ";" kov_text "${kov_text}")
  message(FATAL_ERROR "clang-tidy:\n${kov_text}")
endif()
if(NOT kov_rc EQUAL 0)
  message(FATAL_ERROR "clang-tidy failed (${kov_rc}):\n${kov_errors}")
endif()
if(KOV_STAMP)
  file(TOUCH ${KOV_STAMP})
endif()
