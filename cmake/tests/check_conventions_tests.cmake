# The conventions check's rules, each case a one-line source in a small tree
# of its own, checked as the test conventions checks the project: refused
# lines must fail naming the file and the rule, allowed ones must pass.
# cmake -DKOV_CHECK=<check_conventions.cmake> -DKOV_WORK_DIR=<dir> -P check_conventions_tests.cmake
cmake_minimum_required(VERSION 3.25)

set(kov_failures)

# kov_case(<name> <file> <line> refused <rule>|allowed)
function(kov_case name file line outcome)
  set(tree ${KOV_WORK_DIR}/convention_cases/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DKOV_SOURCE_DIR=${tree} -P ${KOV_CHECK}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
  if(outcome STREQUAL "refused" AND (rc EQUAL 0 OR NOT errors MATCHES "${file} \\(${ARGV4}\\)"))
    set(kov_failures "${kov_failures}\n  ${name}: ${file}: '${line}' was not refused as ${ARGV4}" PARENT_SCOPE)
  elseif(outcome STREQUAL "allowed" AND NOT rc EQUAL 0)
    set(kov_failures "${kov_failures}\n  ${name}: ${file}: '${line}' was refused: ${errors}" PARENT_SCOPE)
  endif()
  file(REMOVE_RECURSE ${tree})
endfunction()

# QoS keys, report types and report ids are named, in the system's code and its tests.
kov_case(qos_int_key client_flow/stage.cpp "  qos->SetIntValue(10030, -1);" refused qos)
kov_case(qos_text_key client_flow/stage.cpp "  qos->SetValue(15, info.third_text);" refused qos)
kov_case(qos_read_key client_flow/tests/stage_tests.cpp "  EXPECT_EQ(qos_->GetIntValue(10014), 77);" refused qos)
kov_case(qos_report_type platform/logic_frame/game/game_demo.cpp "  manager->Report(25, kQosId);" refused qos)
kov_case(qos_report_id client_flow/minigame/login.cpp "  qos->Report(qos::kLaunchReport, 5301);" refused qos)
kov_case(qos_named client_flow/stage.cpp "  qos->SetIntValue(qos::kMatch15, -1);" allowed)
kov_case(qos_named_report client_flow/stage.cpp "  qos->Report(qos::kLeaveGameReport, kReportArgument);" allowed)
# A one-argument SetValue is no QoS call; a number inside a text is no argument.
kov_case(other_set_value actor/effect.cpp "  effect->SetValue(0.5f);" allowed)
kov_case(qos_in_text client_flow/tests/journal_tests.cpp "  Expect(\"SetIntValue(10030, 1)\");" allowed)
kov_case(qos_other_report download/notifier.cpp "  notifier.OnTaskReport(12, 1);" allowed)
kov_case(qos_in_stand_in outside/host/src/music.cpp "  player->SetValue(3, text);" allowed)

# The UI statuses in the system's tests are the CUS_* names.
kov_case(status_set client_flow/tests/state_tests.cpp "  g_SetUIStatus(74);" refused status)
kov_case(status_expected client_flow/tests/state_tests.cpp "  EXPECT_EQ(machine.GetCurStatus(), 74);" refused status)
kov_case(status_expected_first client_flow/tests/state_tests.cpp "  EXPECT_EQ(35, g_GetUIStatus());" refused status)
kov_case(status_compared platform/kit/tests/share_tests.cpp "  if (h->GetLastUIStatus() == 68) return;" refused status)
kov_case(status_named client_flow/tests/state_tests.cpp "  EXPECT_EQ(machine.GetCurStatus(), CUS_Zk2_Palace);" allowed)
kov_case(status_no_share client_flow/tests/state_tests.cpp "  EXPECT_EQ(g_GetUIStatus(), -1);" allowed)
kov_case(status_in_text client_flow/tests/state_tests.cpp "  Expect(\"frame.RequestStatus(74)\");" allowed)
kov_case(status_outside_tests ui_components/status_list.cpp "  AddStatus(13);" allowed)

# No source says where its code was asked for, in a comment or anywhere else.
kov_case(short_word actor/listener.h "// The checks the spec lists." refused origin)
kov_case(long_word core/log.cpp "  // as the specification says" refused origin)
kov_case(part_number bench/stage/curve_bench.cpp "// Part 10.204's scan." refused origin)
kov_case(the_part actor/listener.h "// a listener whose Part names them" refused origin)
kov_case(the_parts_scan bench/stage/curve_bench.cpp "// The anchor: the Part's scan." refused origin)
kov_case(word_in_stand_in outside/engine/src/scene.cpp "// per spec" refused origin)
kov_case(part_of_a_sentence platform/kit/wnd.h "  // Part of Refresh: hides the text." allowed)
kov_case(part_identifier outside/modules/lgc_common/fixture.h "  // Keeps a part (a lgc::Part, or null)." allowed)
kov_case(specular_word scene/light.cpp "  // the specular colour" allowed)

if(kov_failures)
  message(FATAL_ERROR "conventions check:${kov_failures}")
endif()
