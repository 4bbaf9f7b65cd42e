# A folder joins the build once it has a CMakeLists.txt, so a layer can grow
# one subsystem at a time without touching the parent's list.
function(kq_add_folders)
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# kq_library(<name> [SOURCES <files...>] [DEPS <targets...>] [TEST_DEPS <targets...>])
# A static library of the folder's .cpp files (or the SOURCES given; none: headers only). Headers are
# included from the repository root: #include "serial/serializer.h".
# The folder's tests/*.cpp become the test program <name>_tests.
function(kq_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)  # headers only
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(KQ_BUILD_TESTS AND tests)
    kq_add_test(${name}_tests SOURCES ${tests} LIBS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()
