# The include check's rules, each case over a small tree of its own (a
# system file and the stand-in faces it names), checked as the configure
# step checks the project: refused cases must fail naming the file, allowed
# ones must pass.
# cmake -DKOV_CHECK=<check_boundary.cmake> -DKOV_WORK_DIR=<dir> -P check_boundary_tests.cmake
cmake_minimum_required(VERSION 3.25)

set(kov_failures)

# kov_case(<name> <file> <header> refused|allowed)
function(kov_case name file header outcome)
  set(tree ${KOV_WORK_DIR}/boundary_cases/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(face corekit/program_log.h vfs/vfs.h host/host_ui.h engine/api.h)
    string(REGEX REPLACE "/.*" "" stand_in ${face})
    file(WRITE ${tree}/outside/${stand_in}/include/${face} "")
  endforeach()
  foreach(control corekit/stand_in.h os/socket_stand_in.h vfs/file_fixture.h host/headless_host.h engine/journal.h)
    string(REGEX REPLACE "/.*" "" stand_in ${control})
    file(WRITE ${tree}/outside/${stand_in}/control/${control} "")
  endforeach()
  # Two system folders, so that their roots count as the system's.
  file(WRITE ${tree}/core/signal/signal_dispatcher.h "")
  file(WRITE ${tree}/platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h "")
  file(WRITE ${tree}/${file} "#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DKOV_SOURCE_DIR=${tree} -P ${KOV_CHECK}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
  if(outcome STREQUAL "refused" AND (rc EQUAL 0 OR NOT errors MATCHES "${file} includes"))
    set(kov_failures "${kov_failures}\n  ${name}: ${file} including ${header} was not refused" PARENT_SCOPE)
  elseif(outcome STREQUAL "allowed" AND NOT rc EQUAL 0)
    set(kov_failures "${kov_failures}\n  ${name}: ${file} including ${header} was refused: ${errors}" PARENT_SCOPE)
  endif()
  file(REMOVE_RECURSE ${tree})
endfunction()

# Test-control headers: tests, fuzz targets and benchmarks only.
kov_case(control_in_system core/log.cpp corekit/stand_in.h refused)
kov_case(control_in_system_header qos/keys.h os/socket_stand_in.h refused)
kov_case(fixture_in_system download/fetch.cpp vfs/file_fixture.h refused)
kov_case(headless_host_in_system client_flow/stage.cpp host/headless_host.h refused)
# A control is told by where it lives, whatever its name.
kov_case(journal_in_system scene/entity3d.cpp engine/journal.h refused)
kov_case(control_in_tests core/tests/log_tests.cpp corekit/stand_in.h allowed)
kov_case(fixture_in_nested_tests platform/kit/tests/x/y_tests.cpp vfs/file_fixture.h allowed)
kov_case(control_in_fuzz fuzz/fuzz_address.cpp os/socket_stand_in.h allowed)
kov_case(control_in_bench bench/core/log_bench.cpp corekit/stand_in.h allowed)
# The faces themselves stay open to the system.
kov_case(program_log_in_system core/log.cpp corekit/program_log.h allowed)
kov_case(face_in_system download/fetch.cpp vfs/vfs.h allowed)
kov_case(host_face_in_system client_flow/stage.cpp host/host_ui.h allowed)
kov_case(engine_face_in_system scene/entity3d.cpp engine/api.h allowed)
# The UI-main stand-in is built on the kit: the kit's headers and its signal
# dispatch, and nothing else of the system; no other stand-in has them.
kov_case(uimain_on_the_kit outside/modules/uimain/src/wnd.h
  platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h allowed)
kov_case(uimain_on_the_signals outside/modules/uimain/src/wnd.cpp core/signal/signal_dispatcher.h allowed)
kov_case(uimain_on_other_system_code outside/modules/uimain/src/wnd.cpp core/log/log.h refused)
kov_case(other_stand_in_on_the_kit outside/modules/lgc/src/lobby.cpp
  platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h refused)
# The item services are a module of the game: the framework's faces and the
# records, nothing else.
kov_case(items_on_the_framework outside/modules/items/src/stand_in.cpp module_base/wellknown.h allowed)
kov_case(items_on_the_records outside/modules/items/src/stand_in.cpp records/player_full_info.h allowed)
kov_case(items_on_other_system_code outside/modules/items/src/stand_in.cpp core/log/log.h refused)
# A path into outside/ is refused wherever it stands.
kov_case(path_into_outside core/tests/log_tests.cpp outside/corekit/control/corekit/stand_in.h refused)

if(kov_failures)
  message(FATAL_ERROR "include check:${kov_failures}")
endif()
