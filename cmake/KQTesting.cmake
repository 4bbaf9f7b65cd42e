find_package(GTest REQUIRED)
include(GoogleTest)

# kq_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program, registered with CTest case by case.
function(kq_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # GCC 12 at -O2 and above reports these on libstdc++ string and vector code inlined into test tables
  # (known false positives of its flow analysis); the Debug builds that run the tests keep them on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds -Wno-maybe-uninitialized>)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
