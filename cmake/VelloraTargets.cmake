# Functions that make the project's targets the same way everywhere.
#
#   vellora_add_library(<folder> SOURCES ... [LINKS ...] [HEAVY])
#   vellora_add_program(<name> SOURCES ... [LINKS ...])
#   vellora_add_test_binary(<folder> SOURCES ... [LINKS ...] [GUI | APP] [SHARDS n])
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

# The test programs' own sources may take other flags (VELLORA_TEST_CODE_FLAGS:
# the ci preset compiles them with -O0, which halves their compile time under
# the sanitizers, while the code they test keeps the build's -O1). A
# precompiled header serves only compiles with the same flags: they get their
# own copy.
if(VELLORA_USE_PCH AND VELLORA_TEST_CODE_FLAGS)
  add_library(vellora_pch_tests OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
  target_link_libraries(vellora_pch_tests PUBLIC vellora_options vellora::wx)
  target_compile_options(vellora_pch_tests PRIVATE ${VELLORA_TEST_CODE_FLAGS})
  target_precompile_headers(vellora_pch_tests PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/VelloraPch.h)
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

# The flags and precompiled header of a test program's own sources (see
# VELLORA_TEST_CODE_FLAGS above).
function(vellora_use_test_code_flags target)
  if(VELLORA_TEST_CODE_FLAGS)
    target_compile_options(${target} PRIVATE ${VELLORA_TEST_CODE_FLAGS})
  endif()
  if(TARGET vellora_pch_tests)
    target_precompile_headers(${target} REUSE_FROM vellora_pch_tests)
  else()
    vellora_use_pch(${target})
  endif()
endfunction()

# With VELLORA_UNITY_BUILD, the target's sources are compiled in batches of
# VELLORA_UNITY_BATCH_SIZE, each batch one translation unit: a build spends
# most of a small source's time on what every source repeats (the wx
# headers, the code and debug information of their inline functions), so
# batches cut a cold build to a fraction. The ci preset (the tests) and the
# release preset (the start command) build in the same batches. The batch files
# include the sources by their path from the checkout's root, so that they
# read the same in every clone and ccache still hits across clones. Names at
# file scope (anonymous namespaces included) must therefore be unique within
# a target; a batch size of 1000 puts each target in one batch and shows
# every clash. Runs when the calling folder is done, so that sources added
# later join the batches.
function(vellora_unity_build target)
  if(VELLORA_UNITY_BUILD)
    # A deferred call reads its arguments when it runs: pass the name now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vellora_write_unity_batches ${target})")
  endif()
endfunction()

function(_vellora_write_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(kept)
  set(batched)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
    string(FIND "${path}" "${CMAKE_SOURCE_DIR}/" in_source)
    if(path MATCHES "\\.cpp$" AND in_source EQUAL 0 AND NOT in_build EQUAL 0)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      list(APPEND batched ${relative})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/" in_tests)
  if(NOT in_tests EQUAL 0)
    _vellora_check_sources_alone(${target} ${batched})
  endif()
  set(position 0)
  foreach(relative IN LISTS batched)
    math(EXPR index "${position} / ${VELLORA_UNITY_BATCH_SIZE}")
    string(APPEND batch${index} "#include \"${relative}\"\n")
    math(EXPR position "${position} + 1")
  endforeach()
  set(batch_files)
  foreach(i RANGE ${index})
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}-unity/batch${i}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT
        "// Generated: sources of ${target} compiled as one translation unit.\n${batch${i}}"
        @ONLY)
    list(APPEND batch_files ${file})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batch_files})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # An included source counts as a header to g++, which then warns about its
  # classes that hold types of its own anonymous namespace; in a source of
  # its own that is no warning, so neither is it here.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# A batch hides a missing include when an earlier source of the batch brings
# the header in, but the builds without batches (the tsan preset, a build
# configured by hand, an editor's own compile) compile each source on its
# own and stop there. So with VELLORA_CHECK_ALONE every batched source of
# the product's libraries but the first of its batch (which is compiled as
# alone) is also compiled on its own, syntax only: target
# <target>-alone, with the target's include folders, definitions and
# options and the precompiled wx headers, as the builds without batches
# compile it, only lean (cmake/CompileAlone.sh: no debug information, no
# sanitizers). The checks are part of the normal build and of the target
# check-sources; their "objects" are empty stamps, so a check runs again
# only when its source or one of its headers changes. A source a folder
# adds is checked too: the list is made with the batches, when the folder
# is done. Test sources are left out: they cost two thirds of the checks'
# time and reach no user, and the tsan preset compiles each of them alone.
if(VELLORA_UNITY_BUILD AND VELLORA_CHECK_ALONE)
  add_custom_target(check-sources ALL)
  set(_vellora_alone_launcher sh ${CMAKE_SOURCE_DIR}/cmake/CompileAlone.sh)
  # The checks' own copy of the precompiled header, built with their lean
  # flags: a precompiled header serves only compiles with the same flags.
  if(VELLORA_USE_PCH)
    add_library(vellora_pch_alone OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
    target_link_libraries(vellora_pch_alone PUBLIC vellora_options vellora::wx)
    target_precompile_headers(vellora_pch_alone PRIVATE
        ${CMAKE_SOURCE_DIR}/cmake/pch/VelloraPch.h)
    set_property(TARGET vellora_pch_alone PROPERTY CXX_COMPILER_LAUNCHER
        ${_vellora_alone_launcher} header)
  endif()
endif()

function(_vellora_check_sources_alone target)
  if(NOT TARGET check-sources)
    return()
  endif()
  set(sources)
  set(position 0)
  foreach(relative IN LISTS ARGN)
    math(EXPR first "${position} % ${VELLORA_UNITY_BATCH_SIZE}")
    if(NOT first EQUAL 0)
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${relative})
    endif()
    math(EXPR position "${position} + 1")
  endforeach()
  set(check ${target}-alone)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${check} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    target_link_libraries(${check} PRIVATE ${links})
  endif()
  if(VELLORA_USE_PCH)
    target_precompile_headers(${check} REUSE_FROM vellora_pch_alone)
  endif()
  set_property(TARGET ${check} PROPERTY CXX_COMPILER_LAUNCHER
      ${_vellora_alone_launcher} source)
  # After the target itself: what its build generates is there, and a
  # fault shows first in the real compile.
  add_dependencies(${check} ${target})
  add_dependencies(check-sources ${check})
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
  vellora_unity_build(${name})
endfunction()

# A program of the install tree, built into the staging folder.
function(vellora_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vellora_options vellora::wx ${ARG_LINKS})
  vellora_link_sanitizer_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELLORA_STAGE_DIR})
  add_dependencies(stage ${name})
  vellora_use_pch(${name})
endfunction()

# One GoogleTest binary per folder, test_<folder>, labelled with the folder.
# GUI binaries get a wxApp and need a display; APP binaries get the
# designer's Application filled from the staged demo installation
# (tests/support/ApplicationTestMain.h) and need a display too; the others
# run headless. Its cases run in one process (or SHARDS processes side by
# side), apart from the suites that need a process of their own: see
# VelloraTestList.cmake.
function(vellora_add_test_binary folder)
  cmake_parse_arguments(ARG "GUI;APP" "SHARDS" "SOURCES;LINKS" ${ARGN})
  set(target test_${folder})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_APP)
    set(main vellora_test_main_app)
    set(labels ${folder} gui)
    add_dependencies(${target} client-data)
  elseif(ARG_GUI)
    set(main vellora_test_main_gui)
    set(labels ${folder} gui)
  else()
    set(main vellora_test_main_headless)
    set(labels ${folder})
  endif()
  target_link_libraries(${target} PRIVATE ${main} vellora_test_support
      ${ARG_LINKS} GTest::gmock GTest::gtest)
  vellora_link_sanitizer_defaults(${target})
  vellora_use_test_code_flags(${target})
  vellora_unity_build(${target})
  vellora_add_gtest_runs(${target} ${folder} LABELS ${labels} SHARDS ${ARG_SHARDS})
endfunction()

# The fault tests run in a mount namespace of their own (util-linux's
# unshare): see VelloraTestList.cmake.
find_program(VELLORA_UNSHARE unshare PATHS /usr/bin /bin)
if(NOT VELLORA_UNSHARE)
  set(VELLORA_UNSHARE unshare)
endif()

# Every test fails when it reports a skip: a skipped case checked nothing,
# and the test command must say so rather than pass. GoogleTest's summary
# names skipped cases "[  SKIPPED ]", Python's unittest counts them
# ("skipped=1"). The GoogleTest runs get the rule when ctest registers them
# (VelloraTestList.cmake); every other test of a folder gets it when the
# folder is done (vellora_fail_skipped_tests), and configuring stops when a
# folder's tests did not get it.
set(VELLORA_SKIPPED_OUTPUT "\\[  SKIPPED \\];skipped=[0-9]")

# Gives every test the current folder adds (add_test, before or after this
# call) the rule above, beside a FAIL_REGULAR_EXPRESSION of its own; an exit
# code a test declares a skip (SKIP_RETURN_CODE) counts as a failure too. The
# functions that register tests call it; a folder that adds tests by
# add_test alone calls it itself.
function(vellora_fail_skipped_tests)
  cmake_language(DEFER GET_CALL_IDS queued)
  if(NOT "vellora_skip_rule" IN_LIST queued)
    cmake_language(DEFER ID vellora_skip_rule CALL _vellora_fail_skipped_tests_here)
  endif()
endfunction()

function(_vellora_fail_skipped_tests_here)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} FAIL_REGULAR_EXPRESSION patterns)
    if(NOT patterns)
      set(patterns)
    endif()
    list(APPEND patterns ${VELLORA_SKIPPED_OUTPUT})
    list(REMOVE_DUPLICATES patterns)
    set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "${patterns}")
    set_property(TEST ${test} PROPERTY SKIP_RETURN_CODE)
  endforeach()
  set_property(DIRECTORY PROPERTY VELLORA_SKIPPED_TESTS_FAIL ON)
endfunction()

# Once every folder is done: each folder that added tests gave them the rule.
function(_vellora_check_skip_rule directory)
  get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
  get_property(ruled DIRECTORY ${directory} PROPERTY VELLORA_SKIPPED_TESTS_FAIL)
  if(tests AND NOT ruled)
    message(FATAL_ERROR "${directory} adds tests (${tests}) without the rule that fails a "
                        "skipped test: call vellora_fail_skipped_tests() there")
  endif()
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _vellora_check_skip_rule(${child})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vellora_check_skip_rule ${CMAKE_SOURCE_DIR})

# Registers the ctest tests of a GoogleTest binary as `name`, made when ctest
# starts from the binary's list of cases (VelloraTestList.cmake).
function(vellora_add_gtest_runs target name)
  cmake_parse_arguments(ARG "" "SHARDS" "LABELS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  vellora_fail_skipped_tests()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  file(GENERATE OUTPUT ${script} CONTENT
"set(VELLORA_TEST_BINARY [==[$<TARGET_FILE:${target}>]==])
set(VELLORA_TEST_NAME [==[${name}]==])
set(VELLORA_TEST_LABELS [==[${ARG_LABELS}]==])
set(VELLORA_TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(VELLORA_TEST_SHARDS ${ARG_SHARDS})
set(VELLORA_UNSHARE [==[${VELLORA_UNSHARE}]==])
set(VELLORA_SKIPPED_OUTPUT [==[${VELLORA_SKIPPED_OUTPUT}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/VelloraTestList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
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
    # The replay driver is the same for every target: compiled once.
    if(NOT TARGET vellora_fuzz_replay_main)
      add_library(vellora_fuzz_replay_main OBJECT ${CMAKE_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
      target_link_libraries(vellora_fuzz_replay_main PRIVATE vellora_options)
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE vellora_fuzz_replay_main)
    vellora_link_sanitizer_defaults(${target})
    file(MAKE_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    add_test(NAME fuzz.${name}
        COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    vellora_fail_skipped_tests()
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
