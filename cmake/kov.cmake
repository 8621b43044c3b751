# Target helpers shared by every folder. The system's own libraries use
# kov_add_library; stand-ins of the outside world are plain CMake targets in
# outside/ and do not get the system's compile settings.

include(GoogleTest)

# Settings every target of the system's own code (libraries, tests, fuzz and
# bench drivers) shares.
function(kov_system_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The system's narrow texts are GB18030. clang only knows UTF-8 as execution
  # character set; the clang build exists for the fuzz targets, which quote no
  # Chinese text.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=GB18030)
  endif()
endfunction()

# kov_add_library(<name> SOURCES <files...> [LIBS <targets...>])
# One static library per subsystem folder; it is linked whole into the module.
function(kov_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  kov_system_settings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY KOV_SYSTEM_LIBRARIES ${name})
endfunction()

# kov_add_tests(<library> SUBSYSTEM <label> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable per library, run from dist/bin like the module.
function(kov_add_tests library)
  if(NOT KOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SUBSYSTEM" "SOURCES;LIBS" ${ARGN})
  set(exe ${library}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  kov_system_settings(${exe})
  # corekit: tests observe the stand-in registry through its controls.
  target_link_libraries(${exe} PRIVATE ${library} ${ARG_LIBS} corekit GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${exe} kov_runtime)
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${KOV_DIST_DIR}/bin
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_SUBSYSTEM}" TIMEOUT 120)
endfunction()

# kov_add_fuzz(<name> SOURCES <files...> LIBS <targets...>)
# fuzz/fuzz_<name>.cpp with its seed corpus in fuzz/corpus/<name>/. With clang
# and KOV_FUZZ it is a libFuzzer binary given a short timed run by CTest; with
# g++ it links the standalone runner, which replays the corpus, every
# truncation of it and a fixed set of mutations.
function(kov_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(exe fuzz_${name})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(KOV_FUZZ)
    add_executable(${exe} ${ARG_SOURCES})
    kov_system_settings(${exe})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(${exe} kov_runtime)
    add_dependencies(fuzzers ${exe})
    set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${exe}
      COMMAND ${exe} -max_total_time=${KOV_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -print_final_stats=1 ${work} ${corpus}
      WORKING_DIRECTORY ${KOV_DIST_DIR}/bin)
    set_tests_properties(${exe} PROPERTIES LABELS fuzz)
  elseif(KOV_BUILD_TESTS)
    add_executable(${exe} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/standalone_runner.cpp)
    kov_system_settings(${exe})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
    add_dependencies(${exe} kov_runtime)
    add_test(NAME ${exe}_replay COMMAND ${exe} ${corpus}
      WORKING_DIRECTORY ${KOV_DIST_DIR}/bin)
    set_tests_properties(${exe}_replay PROPERTIES LABELS fuzz TIMEOUT 300)
  endif()
endfunction()

# kov_add_bench(<name> SOURCES <files...> LIBS <targets...>)
# Google Benchmark drivers under bench/; built, never run by the tests.
function(kov_add_bench name)
  if(NOT KOV_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${name}_bench)
  add_executable(${exe} ${ARG_SOURCES})
  kov_system_settings(${exe})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(${exe} kov_runtime)
endfunction()
