find_package(GTest REQUIRED)
include(GoogleTest)

# Test programs are linked at a fixed address (no position-independent executable): CTest starts a
# program once per case, and a sanitized program linking the client otherwise applies some five million
# relocations to its 150 MB of sanitizer data at each start, which doubles the start's time. The programs
# shipped stay position independent.
function(kq_link_test_program name)
  target_link_options(${name} PRIVATE -no-pie)
endfunction()

# kq_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program, registered with CTest case by case.
function(kq_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  kq_link_test_program(${name})
  # GCC 12 at -O2 and above reports these on libstdc++ string and vector code inlined into test tables
  # (known false positives of its flow analysis); the Debug builds that run the tests keep them on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds -Wno-maybe-uninitialized>)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# Runs a test command under a virtual X server of its own (the screen's size and depth first).
set(KQ_WITH_XVFB ${PROJECT_SOURCE_DIR}/tests/support/with_xvfb.sh)

# kq_add_gl_test(<name> SOURCES <files...> LIBS <targets...>): a test program that draws through OpenGL,
# run under a virtual X server with Mesa's software renderer. The driver keeps a few allocations for the
# process's life in modules it unloads at exit, where the leak checker can neither name nor suppress them.
function(kq_add_gl_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  kq_link_test_program(${name})
  add_test(NAME ${name} COMMAND ${KQ_WITH_XVFB} 640x480x24 $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0")
endfunction()
