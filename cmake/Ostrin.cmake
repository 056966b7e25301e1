# Build helpers shared by every module: one warnings target, the linker and
# sanitizer choices, and ostrin_module, which makes a module's static library
# and its GoogleTest binary in one call.

find_program(OSTRIN_CCACHE ccache)
if(OSTRIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # ccache keeps what it compiles with a precompiled header only when told it
  # may ignore __TIME__, __DATE__ and the defines made while precompiling.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros "${OSTRIN_CCACHE}")
endif()

# Every build links with GNU ld, on purpose not LLD. GCC at -O2 and above
# splits rarely run code into a ".cold" part and writes a zero-length unwind
# entry for a part that ends up empty. LLD 14 (Debian 12's) puts those entries
# into the unwinder's lookup table, where one can hide the real entry that
# starts at the same address: an exception thrown through that code then
# aborts in the unwinder instead of reaching its catch (the Release tests died
# decoding a malformed record). GNU ld leaves zero-length entries out, so both
# the optimized code and the prebuilt static libraries we link unwind right;
# linking costs a fraction of a second more per binary.
add_link_options(-fuse-ld=bfd)

# GCC collects its garbage whenever its heap has grown by a third since the
# last collection; a batch of test files grows it to over a gigabyte, and the
# collections were 13% of its compile time (measured on the heaviest test
# batch). Collecting only past 2 GB costs about a fifth more memory a compile
# and spares every collection of our batches.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=2097152)
endif()

# Three of the undefined-behaviour checks are left out of the sanitized build:
# they were 30% of its compile time (measured on the heaviest test batch:
# null 10%, alignment 7%, the rest dynamic-type checks) for little. A null
# pointer read or written is still caught, by the address sanitizer, as the
# crash it is; unaligned access is no fault on the machines this runs on; and
# our classes are not cast down by hand.
if(OSTRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment,vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Each memory access is checked by a call into the address sanitizer
  # instead of inline code: the same checks, about 9% less compile time, and
  # the tests run a little slower.
  add_compile_options(--param=asan-instrumentation-with-call-threshold=0)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(ostrin_warnings INTERFACE)
target_compile_options(ostrin_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast
  -Wcast-qual -Wformat=2 -Wmissing-declarations -Wundef)
if(OSTRIN_WERROR)
  target_compile_options(ostrin_warnings INTERFACE -Werror)
endif()

# GoogleTest and the standard headers most tests include, parsed once per test
# binary into a precompiled header instead of once per file (<chrono> alone
# brings <sstream> and <locale> along). The libraries have none: measured, a
# precompiled header made their files slower, not faster.
set(OSTRIN_TEST_HEADERS <algorithm> <array> <chrono> <cstddef> <cstdint> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <string> <string_view> <thread>
    <unordered_set> <utility> <variant> <vector> <gtest/gtest.h>)

# ostrin_unity(<target>): with OSTRIN_UNITY, compiles the target's files in
# batches, each made of the files of one area folder (at most
# OSTRIN_UNITY_BATCH of them, a bigger folder split evenly), so the headers a
# folder shares are parsed and their inline code and templates generated once
# per batch instead of once per file. File-local names (anonymous namespaces,
# statics, using-aliases) must therefore be unique within an area folder; a
# batch never mixes folders, so a new file can clash only with its neighbours.
#
# The batch files are written here rather than by CMake's own unity build,
# which includes each file by its absolute path: two clones at different
# paths then compile different text and never share the compiler cache. Ours
# include each file by its path relative to the batch, which ccache's base
# folder turns into the same text in every clone. The batches are made once
# the folder's CMakeLists has run, so the files it gives their own flags
# afterwards (definitions, options, or a wish to be built alone) are seen and
# left out, as CMake's unity build leaves them out.
#
# The modules below are built this way; a module joins once its file-local
# names are unique per area folder. In the interface modules a batched .cpp
# stays among the target's sources, so AUTOMOC still scans it and moc's the
# header beside it once, into the module's own moc file.
set(OSTRIN_UNITY_MODULES OstrinPlatform OstrinSpec OstrinApple OstrinMeaning OstrinEngine OstrinTools
    OstrinLiteLive OstrinLive OstrinDesign OstrinAgentUI OstrinEgress OstrinVitals Ostrin_Kivo)
function(ostrin_unity target module)
  if(NOT OSTRIN_UNITY OR NOT module IN_LIST OSTRIN_UNITY_MODULES)
    return()
  endif()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ostrin_unity_batches [[${target}]])")
  # In a batch every .cpp is an included file, and GCC takes a class of ours
  # that holds a type of the file's anonymous namespace for one that a header
  # would give each file its own copy of; in a batch the file is still
  # compiled once.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

function(ostrin_unity_batches target)
  get_target_property(files ${target} SOURCES)
  set(folders "")
  foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(alone "${file}" SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated "${file}" GENERATED)
    get_source_file_property(options "${file}" COMPILE_OPTIONS)
    get_source_file_property(definitions "${file}" COMPILE_DEFINITIONS)
    if(alone OR generated OR options OR definitions)
      continue()
    endif()
    get_filename_component(path "${file}" ABSOLUTE)
    # A file the configure step wrote (the test binaries' list of QML
    # plugins) is built alone, as Qt's generated files are.
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE written)
    if(written)
      continue()
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND folders ${key})
    list(APPEND files_${key} "${path}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  set(batch_files "")
  foreach(key IN LISTS folders)
    list(LENGTH files_${key} count)
    math(EXPR batches "(${count} + ${OSTRIN_UNITY_BATCH} - 1) / ${OSTRIN_UNITY_BATCH}")
    set(index 0)
    foreach(path IN LISTS files_${key})
      math(EXPR batch "${index} * ${batches} / ${count}")
      file(RELATIVE_PATH relative "${batch_dir}" "${path}")
      string(APPEND text_${key}_${batch} "#include \"${relative}\"\n")
      set_source_files_properties("${path}" PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
      set(batch_file "${batch_dir}/${key}_${batch}.cpp")
      # Written only when its text changes, so a new configure does not
      # rebuild every batch.
      file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${text_${key}_${batch}}" @ONLY)
      list(APPEND batch_files "${batch_file}")
    endforeach()
  endforeach()
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

# ostrin_module(<Name> [LINKS <modules...>] [PRIVATE_LINKS <libs...>]
#               [TEST_LINKS <libs...>] [TEST_MAIN <file>])
# Called from src/<Dir>/CMakeLists.txt. The library takes every .cpp below its
# folder (one folder per area); the test binary <Name>Tests takes every .cpp
# below tests/<Dir>, whose shared fixtures sit at its top, and GoogleTest's
# own main unless TEST_MAIN names another.
function(ostrin_module name)
  cmake_parse_arguments(ARG "" "TEST_MAIN" "LINKS;PRIVATE_LINKS;TEST_LINKS" ${ARGN})
  get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ostrin_warnings ${ARG_PRIVATE_LINKS})
  ostrin_unity(${name} ${name})

  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${dir}")
  if(OSTRIN_TESTS AND EXISTS "${test_dir}")
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${test_dir}/*.cpp")
    set(main GTest::gtest_main)
    if(ARG_TEST_MAIN)
      list(APPEND tests "${ARG_TEST_MAIN}")
      set(main "")
    endif()
    add_executable(${name}Tests ${tests})
    target_include_directories(${name}Tests PRIVATE "${test_dir}")
    target_link_libraries(${name}Tests PRIVATE ${name} ostrin_warnings ${ARG_TEST_LINKS}
                          GTest::gmock GTest::gtest ${main})
    target_precompile_headers(${name}Tests PRIVATE ${OSTRIN_TEST_HEADERS})
    ostrin_unity(${name}Tests ${name})
    add_test(NAME ${name} COMMAND ${name}Tests)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "OSTRIN_TEST_DATA=${test_dir}/data")
  endif()
endfunction()
