# cmake -DFUZZER=<target> -DWORK=<folder> -P expect_sanitizer_stop.cmake
# Runs a fuzz target with a planted fault and succeeds only when the run
# stops at the sanitizer's report: a failing exit, the report in its output
# and the input that caused it saved.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FUZZER} -max_total_time=60 -artifact_prefix=${WORK}/ ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the run went on past the planted overflow:\n${err}")
endif()
if(NOT err MATCHES "runtime error: signed integer overflow")
  message(FATAL_ERROR "the run stopped without the sanitizer's report:\n${err}")
endif()
file(GLOB saved ${WORK}/crash-*)
if(NOT saved)
  message(FATAL_ERROR "the run saved no input:\n${err}")
endif()
