# Build helpers shared by the engine, the game, the tests and the benchmark.

set(BW_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(BW_SANITIZE)
  set(BW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# Settings every target of the project gets.
function(bw_target_defaults target)
  target_compile_options(${target} PRIVATE ${BW_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(BW_SANITIZE)
    target_compile_options(${target} PUBLIC ${BW_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${BW_SANITIZER_FLAGS})
  endif()
endfunction()

# bw_add_test(NAME SOURCES src... LIBS lib...): one GoogleTest executable, its cases registered
# with CTest. Tests run with the source tree's assets folder as their working assets.
function(bw_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  bw_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
