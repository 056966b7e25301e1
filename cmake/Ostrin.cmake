# Build helpers shared by every module: one warnings target, the linker and
# sanitizer choices, and ostrin_module, which makes a module's static library
# and its GoogleTest binary in one call.

find_program(OSTRIN_CCACHE ccache)
if(OSTRIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${OSTRIN_CCACHE}")
endif()

find_program(OSTRIN_LLD ld.lld)
if(OSTRIN_LLD)
  add_link_options(-fuse-ld=lld)
endif()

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
    add_test(NAME ${name} COMMAND ${name}Tests)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "OSTRIN_TEST_DATA=${test_dir}/data")
  endif()
endfunction()
