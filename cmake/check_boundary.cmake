# The boundary between the system and the stand-ins of the outside world:
#   - system code includes a stand-in only through its face
#     (outside/<name>/include/<name>/..., spelled "<name>/..."), never a path
#     into outside/;
#   - a stand-in includes no header of the system. The programs that stand
#     for what is built on the module's public face (kvzk2_server, the logic
#     fixture modules and the item services they answer with, and
#     kvzk2_game's main, which loads the module) may include the framework's
#     public headers, "module_base/...", and nothing else of the system;
#   - the stand-ins of the game's other modules (the logic fixtures and
#     their item services, the UI-main and in-round modules) may also include the shared data
#     records' headers, "records/...": the records are what every module of
#     the game shares, and these modules read and write them through their
#     virtual operations, linking none of their code;
#   - the UI-main module's stand-in may also include the window kit's
#     public headers (platform/client_frame/tui_framework_imp/...) and the
#     signal dispatch and streams its windows are made of (core/signal/...,
#     core/stream/...): the real UI-main module is built on the same kit, and
#     its windows are the kit's windows, which it links inside the module
#     (the shared kit) rather than carrying a copy of its own; and the
#     faces of the music hub that other game modules call through the UI
#     shared state (music/...) with the resource downloads' notifier
#     (download/resource_download_notifier.h), by their virtual operations;
#   - a stand-in's controls (the headers of outside/<name>/control/<face>/,
#     spelled "<face>/...": what tests give it and read back, its journal,
#     the headless host) are for the system's tests (a tests/ folder), fuzz
#     targets and benchmarks only; only those have control/ on their
#     include path, and this names a header no build compiles as well.
# Run at configure time (include) and as the CTest test include_boundary
# (cmake -DKOV_SOURCE_DIR=<root> -P check_boundary.cmake). Fails naming every
# offending file.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
if(NOT KOV_SOURCE_DIR)
  set(KOV_SOURCE_DIR ${PROJECT_SOURCE_DIR})
endif()

set(kov_not_system build cmake docs outside resources scripts)
file(GLOB kov_top RELATIVE ${KOV_SOURCE_DIR} ${KOV_SOURCE_DIR}/*)
set(kov_system_roots module_base)
foreach(entry IN LISTS kov_top)
  if(IS_DIRECTORY ${KOV_SOURCE_DIR}/${entry} AND NOT entry MATCHES "^\\." AND NOT entry IN_LIST kov_not_system)
    list(APPEND kov_system_roots ${entry})
  endif()
endforeach()

# The control headers as they are included: "<face>/<file>".
file(GLOB_RECURSE kov_control_paths RELATIVE ${KOV_SOURCE_DIR} ${KOV_SOURCE_DIR}/outside/*/control/*
  ${KOV_SOURCE_DIR}/outside/modules/*/control/*)
set(kov_control_headers)
foreach(path IN LISTS kov_control_paths)
  string(REGEX REPLACE "^.*/control/" "" spelled ${path})
  list(APPEND kov_control_headers ${spelled})
endforeach()

file(GLOB_RECURSE kov_sources RELATIVE ${KOV_SOURCE_DIR}
  ${KOV_SOURCE_DIR}/*.h ${KOV_SOURCE_DIR}/*.hpp ${KOV_SOURCE_DIR}/*.cpp ${KOV_SOURCE_DIR}/*.cc)
list(FILTER kov_sources EXCLUDE REGEX "^(build|\\.)")

set(kov_violations)
foreach(file IN LISTS kov_sources)
  file(STRINGS ${KOV_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX REPLACE "/.*" "" root "${header}")
    set(why "")
    if(file MATCHES "^outside/")
      if(header MATCHES "^\\.\\./|/\\.\\./|^outside/")
        set(why "a stand-in includes its own headers and the faces of others only")
      elseif(root STREQUAL "module_base")
        if(NOT file MATCHES "^outside/(server/|modules/(lgc[^/]*|items)/|host/src/main\\.cpp$)")
          set(why "only the programs built on the framework may include its public headers")
        endif()
      elseif(root STREQUAL "records" AND file MATCHES "^outside/modules/(lgc[^/]*|items|uimain|roundplay)/")
      elseif(header MATCHES "^(platform/client_frame/tui_framework_imp|core/signal|core/stream|music)/|^download/resource_download_notifier\\.h$"
             AND file MATCHES "^outside/modules/uimain/")
      elseif(header MATCHES "/" AND root IN_LIST kov_system_roots)
        set(why "a stand-in includes no header of the system")
      endif()
    elseif(header MATCHES "^outside/|^\\.\\./")
      set(why "the system sees a stand-in only through its face, outside/<name>/include/")
    elseif(header IN_LIST kov_control_headers AND NOT file MATCHES "(^|/)tests/|^fuzz/|^bench/")
      set(why "a stand-in's control header is for tests, fuzz targets and benchmarks only")
    endif()
    if(why)
      list(APPEND kov_violations "  ${file} includes \"${header}\": ${why}")
    endif()
  endforeach()
endforeach()

if(kov_violations)
  list(JOIN kov_violations "\n" kov_text)
  message(FATAL_ERROR "include boundary crossed:\n${kov_text}")
endif()
