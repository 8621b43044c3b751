# Every C++ source of the tree is as the root .clang-format writes it:
# clang-format --dry-run --Werror over each, failing with the places it
# would change (clang-format -i <files> mends them). The CTest test
# source_format runs it.
# cmake -DKOV_SOURCE_DIR=<root> [-DKOV_CLANG_FORMAT=<program>] -P check_format.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT KOV_CLANG_FORMAT)
  find_program(KOV_CLANG_FORMAT clang-format REQUIRED)
endif()
file(GLOB_RECURSE kov_sources RELATIVE ${KOV_SOURCE_DIR}
  ${KOV_SOURCE_DIR}/*.h ${KOV_SOURCE_DIR}/*.hpp ${KOV_SOURCE_DIR}/*.cpp ${KOV_SOURCE_DIR}/*.cc)
list(FILTER kov_sources EXCLUDE REGEX "^(build|\\.)")
list(SORT kov_sources)

set(kov_report "")
list(LENGTH kov_sources kov_count)
set(kov_start 0)
while(kov_start LESS kov_count)
  list(SUBLIST kov_sources ${kov_start} 100 kov_batch)
  execute_process(COMMAND ${KOV_CLANG_FORMAT} --dry-run --Werror ${kov_batch}
    WORKING_DIRECTORY ${KOV_SOURCE_DIR} RESULT_VARIABLE kov_rc ERROR_VARIABLE kov_errors)
  if(NOT kov_rc EQUAL 0)
    string(REGEX MATCHALL "[^\n]*: error: [^\n]*" kov_lines "${kov_errors}")
    list(JOIN kov_lines "\n  " kov_text)
    string(APPEND kov_report "\n  ${kov_text}")
  endif()
  math(EXPR kov_start "${kov_start} + 100")
endwhile()

if(kov_report)
  message(FATAL_ERROR "not formatted as .clang-format says:${kov_report}")
endif()
message(STATUS "${kov_count} sources formatted")
