# Build helpers shared by the engine, the game, the tests and the benchmark.

set(BW_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
option(BW_TSAN "Build with ThreadSanitizer (the tsan preset; not together with BW_SANITIZE)" OFF)
if(BW_SANITIZE AND BW_TSAN)
  message(FATAL_ERROR "BW_SANITIZE and BW_TSAN cannot be used together")
endif()
if(BW_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float too large for its integer type.
  set(BW_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined,float-cast-overflow)
elseif(BW_TSAN)
  set(BW_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()

# Settings every target of the project gets.
function(bw_target_defaults target)
  target_compile_options(${target} PRIVATE ${BW_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(BW_SANITIZER_FLAGS)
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
