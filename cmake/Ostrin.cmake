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

if(OSTRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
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

# ostrin_module(<Name> [LINKS <modules...>] [PRIVATE_LINKS <libs...>]
#               [TEST_LINKS <libs...>])
# Called from src/<Dir>/CMakeLists.txt. The library takes every .cpp below its
# folder (one folder per area); the test binary <Name>Tests takes every .cpp
# below tests/<Dir>, whose shared fixtures sit at its top.
function(ostrin_module name)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;TEST_LINKS" ${ARGN})
  get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ostrin_warnings ${ARG_PRIVATE_LINKS})

  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${dir}")
  if(OSTRIN_TESTS AND EXISTS "${test_dir}")
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${test_dir}/*.cpp")
    add_executable(${name}Tests ${tests})
    target_include_directories(${name}Tests PRIVATE "${test_dir}")
    target_link_libraries(${name}Tests PRIVATE ${name} ostrin_warnings ${ARG_TEST_LINKS}
                          GTest::gmock GTest::gtest GTest::gtest_main)
    target_precompile_headers(${name}Tests PRIVATE ${OSTRIN_TEST_HEADERS})
    add_test(NAME ${name} COMMAND ${name}Tests)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "OSTRIN_TEST_DATA=${test_dir}/data")
  endif()
endfunction()
