# The tidy test's checks and its narrowing of two of them, each case a small
# source in a tree of its own with the root .clang-tidy and a compilation
# database, run as the tidy_* tests run the libraries: refused sources must
# fail naming the check, allowed ones must pass.
# cmake -DKOV_RUN_TIDY=<run_tidy.cmake> -DKOV_CONFIG=<.clang-tidy> -DKOV_TIDY=<clang-tidy> -DKOV_WORK_DIR=<dir>
#       -P run_tidy_tests.cmake
cmake_minimum_required(VERSION 3.25)

set(kov_failures)

# kov_case(<name> <source> refused <check>|allowed)
function(kov_case name source outcome)
  set(tree ${KOV_WORK_DIR}/tidy_cases/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/case.cpp "${source}\n")
  configure_file(${KOV_CONFIG} ${tree}/.clang-tidy COPYONLY)
  file(WRITE ${tree}/compile_commands.json
    "[{\"directory\": \"${tree}\", \"command\": \"c++ -std=c++20 -c case.cpp\", \"file\": \"${tree}/case.cpp\"}]\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DKOV_TIDY=${KOV_TIDY} -DKOV_DATABASE=${tree} -DKOV_HEADERS=^${tree}/
                          -DKOV_FILES=${tree}/case.cpp -P ${KOV_RUN_TIDY}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
  if(outcome STREQUAL "refused" AND (rc EQUAL 0 OR NOT errors MATCHES "\\[${ARGV3}\\]"))
    set(kov_failures "${kov_failures}\n  ${name}: not refused by ${ARGV3}: ${errors}" PARENT_SCOPE)
  elseif(outcome STREQUAL "allowed" AND NOT rc EQUAL 0)
    set(kov_failures "${kov_failures}\n  ${name}: refused: ${errors}" PARENT_SCOPE)
  endif()
  file(REMOVE_RECURSE ${tree})
endfunction()

set(kov_qos "struct Qos { void SetIntValue(int, int) {} int Report(int, int) { return 0; } };\nconstexpr int kKey = 10030;")

# Ownership: what new makes is owned by a type.
kov_case(owning_raw_new "int* Make() { return new int(1); }" refused cppcoreguidelines-owning-memory)
kov_case(owning_delete "void Drop(int* p) { delete p; }" refused cppcoreguidelines-owning-memory)
kov_case(owning_value "#include <memory>\nstd::unique_ptr<int> Make() { return std::make_unique<int>(1); }" allowed)
# The bug-prone forms.
kov_case(bugprone_branch_clone "int Pick(bool b) { int y = 0; if (b) { y = 1; } else { y = 1; } return y; }"
  refused bugprone-branch-clone)
# Bare numbers: a QoS key, report type or id, a status compared; a value or
# any other number is left alone.
kov_case(magic_qos_key "${kov_qos}\nvoid Set(Qos& q) { q.SetIntValue(10030, kKey); }" refused readability-magic-numbers)
kov_case(magic_report_id "${kov_qos}\nvoid Send(Qos& q) { q.Report(kKey, 5301); }" refused readability-magic-numbers)
kov_case(magic_status "bool InMatch(int status) { return status == 34; }" refused readability-magic-numbers)
kov_case(magic_qos_value "${kov_qos}\nvoid Set(Qos& q, bool on) { q.SetIntValue(kKey, on ? 7 : 0); }" allowed)
kov_case(magic_elsewhere "int Area(int w) { return w * 12; }" allowed)
# [[nodiscard]] on a status return, not on a getter.
kov_case(nodiscard_check "struct Limits { bool CheckLimits() const { return true; } };" refused modernize-use-nodiscard)
kov_case(nodiscard_getter "struct Player { int LoadMode() const { return 2; } };" allowed)

if(kov_failures)
  message(FATAL_ERROR "tidy check:${kov_failures}")
endif()
