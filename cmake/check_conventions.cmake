# The house's conventions that slip by the eye, each a rule over every
# source line (string literals blanked first, so that journal and log texts
# never count):
#   - qos_key: a QoS value key, report type or report id is named (the keys
#     and report types of qos/qos_keys.h), never a bare number, wherever the
#     manager's SetIntValue, SetValue, SetStringValue, GetIntValue,
#     GetStringValue or Report is called (the stand-ins under outside/, which
#     have no QoS manager, are passed over);
#   - test_status: a system test names the UI status it sets, passes or
#     expects (the CUS_* values), never a bare number: no call of a
#     function named *Status* with a bare number, no comparison of one's
#     result with a bare number (-1, "no shared state", is a result, not a
#     status);
#   - origin: no source says where its code was asked for, only what
#     it does: none of the words of a requirements text (the cases list
#     them), in comments or anywhere else.
# The rules have cases of their own (cmake/tests/check_conventions_tests.cmake).
# Run as the CTest test conventions:
# cmake -DKOV_SOURCE_DIR=<root> -P check_conventions.cmake
# Fails naming every offending file and line.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE kov_sources RELATIVE ${KOV_SOURCE_DIR}
  ${KOV_SOURCE_DIR}/*.h ${KOV_SOURCE_DIR}/*.hpp ${KOV_SOURCE_DIR}/*.cpp ${KOV_SOURCE_DIR}/*.cc)
list(FILTER kov_sources EXCLUDE REGEX "^(build|\\.)")

# Word edges, which CMake's regular expressions lack.
set(kov_before "(^|[^A-Za-z0-9_])")
set(kov_number "[ \t]*\\+?[0-9]+[ \t]*")
set(kov_signed "[ \t]*[-+]?[0-9]+[ \t]*")
set(kov_qos_rules
  "${kov_before}(SetIntValue|SetValue|SetStringValue)[ \t]*\\(${kov_signed},"
  "${kov_before}(GetIntValue|GetStringValue)[ \t]*\\(${kov_signed}\\)"
  "${kov_before}Report[ \t]*\\(${kov_signed},"
  "${kov_before}Report[ \t]*\\([^,()]+,${kov_signed}\\)")
set(kov_status_rules
  "Status[A-Za-z0-9_]*[ \t]*\\(${kov_number}\\)"
  "Status[A-Za-z0-9_]*[ \t]*\\([^()]*\\)[ \t]*(,|==|!=)${kov_number}\\)"
  "Status[A-Za-z0-9_]*[ \t]*\\([^()]*\\)[ \t]*(==|!=)${kov_number}($|[^0-9])"
  "(EXPECT|ASSERT)_(EQ|NE)[ \t]*\\(${kov_number},[^,]*Status[A-Za-z0-9_]*[ \t]*\\(")
set(kov_origin_rules
  "${kov_before}[Ss]pec(s|ification|ifications)?([^A-Za-z0-9_]|$)"
  "${kov_before}Parts? [0-9]+(\\.[0-9]+)*"
  "${kov_before}([Tt]he|[Aa]|[Ww]hose|[Ii]ts|[Tt]his|[Tt]hat|[Ee]ach|[Ee]very|[Tt]heir) Parts?('s)?([^A-Za-z0-9_:]|$)")

set(kov_violations)
foreach(file IN LISTS kov_sources)
  set(rules kov_origin_rules)
  if(NOT file MATCHES "^outside/")
    list(APPEND rules kov_qos_rules)
    if(file MATCHES "(^|/)tests/")
      list(APPEND rules kov_status_rules)
    endif()
  endif()
  file(STRINGS ${KOV_SOURCE_DIR}/${file} lines REGEX "Value|Report|Status|[Ss]pec|Part")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    foreach(rule_list IN LISTS rules)
      foreach(rule IN LISTS ${rule_list})
        if(code MATCHES "${rule}")
          string(REGEX REPLACE "^kov_|_rules$" "" name ${rule_list})
          string(STRIP "${line}" shown)
          list(APPEND kov_violations "  ${file} (${name}): ${shown}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(kov_violations)
  list(JOIN kov_violations "\n" kov_text)
  message(FATAL_ERROR "conventions broken (qos: name the key, qos/qos_keys.h; status: name the CUS_* value; "
                      "origin: say what the code does, not where it was asked for):\n${kov_text}")
endif()
