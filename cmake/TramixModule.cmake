# tramix_module(NAME DIRS dir... [DEPS target...]): one static library per framework or game
# module, made of every source file under the given folders (relative to source/).
function(tramix_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/source/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/source/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  # A module whose first files have not landed yet is an empty interface, so that the targets
  # that name it still configure.
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/source)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/source)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# tramix_tests(NAME DIRS dir... DEPS target... [LONG filter]): one GoogleTest program of every
# test file under the given folders (relative to tests/); its tests carry the program's name as
# label. The tests that the GoogleTest filter LONG matches carry the label "long" instead (the
# test discovery passes no list of labels), so that a developer's inner loop can leave them out
# (ctest -LE long), and a time limit of 15 minutes, since they run for minutes on a busy machine.
# They also carry a high cost, so that a parallel run without timings of its own (a fresh build
# folder) starts them first instead of waiting for them at its end.
function(tramix_tests name)
  cmake_parse_arguments(T "" "LONG" "DIRS;DEPS" ${ARGN})
  set(found)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND found ${more})
  endforeach()
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock Threads::Threads)
  set(environment "TRAMIX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(NOT T_LONG)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} ENVIRONMENT ${environment})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${T_LONG}"
    PROPERTIES LABELS ${name} ENVIRONMENT ${environment})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${T_LONG}"
    PROPERTIES LABELS long TIMEOUT 900 COST 1000 ENVIRONMENT ${environment})
endfunction()
