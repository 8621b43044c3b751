# Target helpers shared by every folder. The system's own libraries use
# kov_add_library; stand-ins of the outside world are plain CMake targets in
# outside/ with kov_stand_in_settings: they see their own include/ and src/
# and the faces of the targets they link, never the repository root.

include(GoogleTest)

# The warnings of every target, the system's and the stand-ins'. Every
# preset makes them errors (KOV_WERROR).
function(kov_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  if(KOV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Settings every target of the system's own code (libraries, tests, fuzz and
# bench drivers) shares.
function(kov_system_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  kov_warnings(${target})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The system's narrow texts are GB18030. clang only knows UTF-8 as execution
  # character set; the clang builds exist for the fuzz targets, which quote no
  # Chinese text, and for the coverage of the runs (scripts/reach), where the
  # narrow texts the code quotes stay UTF-8: their captions show other
  # characters, and the plays name windows by ID or place.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=GB18030)
  endif()
  if(KOV_COVERAGE)
    # Counters through a bias, so that a run's profile is written as it goes
    # (continuous mode, "%c" in LLVM_PROFILE_FILE): the role-creation client
    # ends its process without its exit handlers, which would write it.
    target_compile_options(${target} PRIVATE -fprofile-instr-generate -fcoverage-mapping -mllvm
                                             -runtime-counter-relocation)
  endif()
endfunction()

# The shared kit: the libraries whose code the UI-main module reaches inside
# libkov_client.so (the version node KOV_SHARED_KIT of module/exports.map)
# instead of carrying a copy with process-wide objects of its own. Their
# symbols are visible to the module's link, which exports only that node's;
# calls inside a translation unit still bind locally.
function(kov_shared_kit target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
endfunction()

# kov_hosts_uimain(<executable>)
# A test program that links the window kit itself and loads the UI-main
# module: its symbols are exported, so that the module's references to the
# shared kit bind to the program's kit and one kit serves both.
function(kov_hosts_uimain target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${target} uimain)
endfunction()

# Settings every stand-in target (libraries, programs, their tests) shares.
function(kov_stand_in_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  kov_warnings(${target})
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

# kov_test_pch_host(system|stand_in)
# The program that holds the precompiled test framework the test programs of
# those settings reuse: an executable of its own (so compiled as they are,
# position-independent for an executable), made on first use, never run.
function(kov_test_pch_host kind)
  set(host kov_${kind}_test_pch)
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/test_pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled test framework; never run.\n" @ONLY)
  add_executable(${host} ${source})
  if(kind STREQUAL "stand_in")
    kov_stand_in_settings(${host})
  else()
    kov_system_settings(${host})
  endif()
  target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${host} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${host} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_pch)
endfunction()

# kov_add_tests(<library> SUBSYSTEM <label> SOURCES <files...> [LIBS <targets...>] [STAND_IN])
# One GoogleTest executable per library, run from dist/bin like the module.
# STAND_IN: the tests of a stand-in, with the stand-ins' settings.
function(kov_add_tests library)
  if(NOT KOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "STAND_IN" "SUBSYSTEM" "SOURCES;LIBS" ${ARGN})
  set(exe ${library}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  if(ARG_STAND_IN)
    kov_stand_in_settings(${exe})
  else()
    kov_system_settings(${exe})
  endif()
  # corekit: tests observe the stand-in registry through its controls.
  target_link_libraries(${exe} PRIVATE ${library} ${ARG_LIBS} corekit kov_stand_in_controls GTest::gtest GTest::gmock
    GTest::gtest_main)
  # In the unoptimised builds the test framework is parsed once for all test
  # programs of the same settings, not once per source; -Winvalid-pch: a
  # program whose flags differ from its host's is told, not quietly slower.
  # With it precompiled, g++ 12 -O2 warns falsely of bounds in the tests'
  # string building.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    if(ARG_STAND_IN)
      kov_test_pch_host(stand_in)
      target_precompile_headers(${exe} REUSE_FROM kov_stand_in_test_pch)
    else()
      kov_test_pch_host(system)
      target_precompile_headers(${exe} REUSE_FROM kov_system_test_pch)
    endif()
    target_compile_options(${exe} PRIVATE -Winvalid-pch)
  endif()
  add_dependencies(${exe} kov_runtime)
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${KOV_DIST_DIR}/bin
    DISCOVERY_MODE PRE_TEST
    # Listing the tests of a sanitized program on a busy machine can take a while.
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_SUBSYSTEM}" TIMEOUT 120)
endfunction()

# kov_add_fuzz(<name> SOURCES <files...> LIBS <targets...> [STAND_IN] [REPLAY_SHARDS <n>])
# fuzz_<name>.cpp with its seed corpus in corpus/<name>/ beside it (and a
# libFuzzer dictionary <name>.dict when there is one): fuzz/ for the
# system's decoders, a stand-in's own fuzz/ (STAND_IN) for its decoders.
# With clang and KOV_FUZZ it is a libFuzzer binary given a short timed run by
# CTest; with g++ it is replayed by fuzz_replays, the standalone runner over
# every target: the corpus, every truncation of it and a fixed set of
# mutations.
function(kov_add_fuzz name)
  cmake_parse_arguments(ARG "STAND_IN" "REPLAY_SHARDS" "SOURCES;LIBS" ${ARGN})
  set(exe fuzz_${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(ARG_STAND_IN)
    set(settings kov_stand_in_settings)
  else()
    set(settings kov_system_settings)
  endif()
  if(KOV_FUZZ)
    add_executable(${exe} ${ARG_SOURCES})
    cmake_language(CALL ${settings} ${exe})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} kov_stand_in_controls)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(${exe} kov_runtime)
    add_dependencies(fuzzers ${exe})
    set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${work})
    set(dict)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
      set(dict -dict=${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
    endif()
    add_test(NAME ${exe}
      COMMAND ${exe} -max_total_time=${KOV_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -print_final_stats=1 ${dict} ${work} ${corpus}
      WORKING_DIRECTORY ${KOV_DIST_DIR}/bin)
    set_tests_properties(${exe} PROPERTIES LABELS fuzz)
  elseif(KOV_BUILD_TESTS AND KOV_FUZZ_REPLAYS)
    # One program replays every target (fuzz_replays, fuzz/CMakeLists.txt):
    # here the target is an object library of its own settings whose entry
    # point bears the target's name.
    add_library(${exe} OBJECT ${ARG_SOURCES})
    cmake_language(CALL ${settings} ${exe})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} kov_stand_in_controls)
    string(MAKE_C_IDENTIFIER ${name} id)
    target_compile_definitions(${exe} PRIVATE LLVMFuzzerTestOneInput=kov_replay_${id})
    add_dependencies(${exe} kov_runtime)
    set_property(GLOBAL APPEND PROPERTY KOV_FUZZ_REPLAY_TARGETS ${name})
    # Every prefix and mutation of each corpus file: minutes under a sanitizer
    # on a loaded machine, so only a hang should trip the limit. A replay
    # among the longest runs as REPLAY_SHARDS tests side by side, and every
    # replay starts before the short unit tests, so that none is the last to
    # end alone.
    set(replay $<TARGET_FILE:fuzz_replays> ${name})
    if(NOT ARG_REPLAY_SHARDS OR ARG_REPLAY_SHARDS LESS 2)
      add_test(NAME ${exe}_replay COMMAND ${replay} ${corpus} WORKING_DIRECTORY ${KOV_DIST_DIR}/bin)
      set_tests_properties(${exe}_replay PROPERTIES LABELS fuzz TIMEOUT 1200 COST 20)
    else()
      math(EXPR last "${ARG_REPLAY_SHARDS} - 1")
      foreach(shard RANGE ${last})
        math(EXPR number "${shard} + 1")
        set(test ${exe}_replay_${number}of${ARG_REPLAY_SHARDS})
        add_test(NAME ${test} COMMAND ${replay} --shard=${shard}/${ARG_REPLAY_SHARDS} ${corpus}
          WORKING_DIRECTORY ${KOV_DIST_DIR}/bin)
        set_tests_properties(${test} PROPERTIES LABELS fuzz TIMEOUT 1200 COST 40)
      endforeach()
    endif()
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
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} kov_stand_in_controls benchmark::benchmark benchmark::benchmark_main)
  add_dependencies(${exe} kov_runtime)
  add_dependencies(kov_bench ${exe})
endfunction()

# kov_check_links(<target> <forbidden targets...>)
# Fails the configure run when target links one of the forbidden targets,
# directly or through what it links (a target in its own list is passed over).
function(kov_check_links target)
  set(forbidden ${ARGN})
  list(REMOVE_ITEM forbidden ${target})
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST forbidden)
      message(FATAL_ERROR "library graph: ${target} links ${current}")
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "NOTFOUND$|^\\$<")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
endfunction()

# kov_add_header_check(<target> HEADERS <paths...> [STRIP <prefix regex>] [LIBS <targets...>]
#                      [INCLUDES <folders...>] [STAND_IN])
# Every header of HEADERS (paths below the root) compiles on its own: one
# translation unit each that includes it twice, spelled as its includers
# spell it (the path with STRIP taken off), in an object library built with
# the rest, with the include paths of LIBS and INCLUDES.
function(kov_add_header_check target)
  cmake_parse_arguments(ARG "STAND_IN" "STRIP" "HEADERS;LIBS;INCLUDES" ${ARGN})
  set(units)
  foreach(header IN LISTS ARG_HEADERS)
    set(spelled ${header})
    if(ARG_STRIP)
      string(REGEX REPLACE "${ARG_STRIP}" "" spelled ${header})
    endif()
    string(MAKE_C_IDENTIFIER ${header} unit)
    set(unit ${CMAKE_BINARY_DIR}/header_check/${target}/${unit}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${spelled}\"\n#include \"${spelled}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(${target} OBJECT ${units})
  if(ARG_STAND_IN)
    kov_stand_in_settings(${target})
  else()
    kov_system_settings(${target})
  endif()
  # Only what the header says is compiled; no sanitizer or debug data needed.
  target_compile_options(${target} PRIVATE -O0 -g0 -fno-sanitize=all)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
endfunction()
