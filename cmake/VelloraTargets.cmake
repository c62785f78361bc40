# Functions that make the project's targets the same way everywhere.
#
#   vellora_add_library(<folder> SOURCES ... [LINKS ...] [HEAVY])
#   vellora_add_program(<name> SOURCES ... [LINKS ...])
#   vellora_add_test_binary(<folder> SOURCES ... [LINKS ...] [GUI])
#   vellora_add_fuzz_target(<name> SOURCES ... [LINKS ...])
#   vellora_add_bench(<topic> SOURCES ... [LINKS ...])
#   vellora_add_tool(<name> SOURCES ... [LINKS ...])
#
# Includes are written from the project root ("foundation/XMLWriter.h").

# One precompiled header with the wx headers, reused by every target.
if(VELLORA_USE_PCH)
  add_library(vellora_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
  target_link_libraries(vellora_pch PUBLIC vellora_options vellora::wx)
  target_precompile_headers(vellora_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/VelloraPch.h)
endif()

# Sanitizer builds bake the runtimes' defaults and suppressions into every
# test, fuzz, tool and program binary, so that a plain `ctest` or a binary
# started by hand behaves as CI does. Other builds leave them out.
if(VELLORA_SANITIZERS)
  add_library(vellora_sanitizer_defaults OBJECT
      ${CMAKE_SOURCE_DIR}/cmake/sanitizers/SanitizerDefaults.cpp)
  target_link_libraries(vellora_sanitizer_defaults PUBLIC vellora_options)
endif()

# Links the sanitizer defaults into an executable of a sanitizer build.
function(vellora_link_sanitizer_defaults target)
  if(TARGET vellora_sanitizer_defaults)
    target_link_libraries(${target} PRIVATE vellora_sanitizer_defaults)
  endif()
endfunction()

function(vellora_use_pch target)
  if(VELLORA_USE_PCH)
    target_precompile_headers(${target} REUSE_FROM vellora_pch)
  endif()
endfunction()

# HEAVY: code that instantiates AGG templates or does pixel work; built with
# -O3 in optimised builds (AGG at -O2 measured 2.5x slower).
function(vellora_add_library name)
  cmake_parse_arguments(ARG "HEAVY" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vellora_options vellora::wx ${ARG_LINKS})
  if(ARG_HEAVY)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
  endif()
  vellora_use_pch(${name})
endfunction()

# A program of the install tree, built into the staging folder.
function(vellora_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vellora_options vellora::wx ${ARG_LINKS})
  vellora_link_sanitizer_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELLORA_STAGE_DIR})
  vellora_use_pch(${name})
endfunction()

# One GoogleTest binary per folder, test_<folder>, labelled with the folder.
# GUI binaries get a wxApp and need a display; the others run headless.
function(vellora_add_test_binary folder)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINKS" ${ARGN})
  set(target test_${folder})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_GUI)
    set(main vellora_test_main_gui)
    set(labels ${folder} gui)
  else()
    set(main vellora_test_main_headless)
    set(labels ${folder})
  endif()
  target_link_libraries(${target} PRIVATE ${main} vellora_test_support
      ${ARG_LINKS} GTest::gmock GTest::gtest)
  vellora_link_sanitizer_defaults(${target})
  vellora_use_pch(${target})
  gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS "${labels}")
endfunction()

# A libFuzzer target. In the fuzz preset it is a real fuzzer (fuzz_<name>);
# in every other build it is linked to a driver that replays the kept corpus
# in fuzz/corpus/<name>/, registered in ctest with the label "fuzz".
function(vellora_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(VELLORA_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(target fuzz_${name})
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
    vellora_link_sanitizer_defaults(${target})
    file(MAKE_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    add_test(NAME fuzz.${name}
        COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE vellora_options ${ARG_LINKS})
  vellora_use_pch(${target})
endfunction()

# A benchmark, bench_<topic>, built into the build folder's bench/ subfolder.
function(vellora_add_bench topic)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(target bench_${topic})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE vellora_options vellora_bench_support ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  vellora_use_pch(${target})
endfunction()

# A developer tool, built into the build folder's tools/ subfolder.
function(vellora_add_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vellora_options vellora::wx ${ARG_LINKS})
  vellora_link_sanitizer_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  vellora_use_pch(${name})
endfunction()
