# Build options shared by every target: warnings, sanitizers, fuzzing, ccache.

option(VELLORA_BUILD_TESTS "Build the GoogleTest binaries and the fuzz replays" ON)
option(VELLORA_BUILD_BENCH "Build the benchmarks in bench/" OFF)
option(VELLORA_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)
option(VELLORA_USE_PCH "Precompile the wx headers" ON)
option(VELLORA_UNITY_BUILD
    "Compile the sources of each library and test binary in batches (see vellora_unity_build)" OFF)
set(VELLORA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of VELLORA_UNITY_BUILD")
option(VELLORA_CHECK_ALONE
    "With VELLORA_UNITY_BUILD, also compile each batched source on its own, syntax only" OFF)
set(VELLORA_TEST_CODE_FLAGS "" CACHE STRING
    "Flags added to the test programs' own sources, e.g. -O0; the code they test keeps the build's")
set(VELLORA_SANITIZERS "" CACHE STRING
    "Sanitizers for every target, e.g. \"address;undefined\" or \"thread\"")

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Every target links this: the project's warning level and sanitizer flags.
add_library(vellora_options INTERFACE)
target_compile_options(vellora_options INTERFACE -Wall -Wextra)
target_compile_definitions(vellora_options INTERFACE _FILE_OFFSET_BITS=64)
# Debug information names files relative to the checkout, so objects do not
# change with the folder a clone sits in.
target_compile_options(vellora_options INTERFACE
    -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)

if(VELLORA_SANITIZERS)
  list(JOIN VELLORA_SANITIZERS "," _vellora_san)
  # No recovery: any finding ends the test with a failure.
  set(_san_flags -fsanitize=${_vellora_san} -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  target_compile_options(vellora_options INTERFACE ${_san_flags})
  target_link_options(vellora_options INTERFACE ${_san_flags})
endif()

if(VELLORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELLORA_FUZZ needs clang (use the fuzz preset)")
  endif()
  target_compile_options(vellora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# ccache keeps hitting with precompiled headers only with these sloppiness
# settings; the base folder and not hashing the build folder make hits work
# across checkouts (debug builds would otherwise hash the working folder).
find_program(VELLORA_CCACHE ccache)
if(VELLORA_CCACHE)
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      ${VELLORA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
