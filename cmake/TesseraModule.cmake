# One static library per source folder: tessera_module(path/in/src LEVEL n DEPS ... [EXCLUDES ...]
# [TOPICS ...]). Sources are the folder's own *.cpp files and those of its TOPICS, sub-folders that
# group a large folder's files by subject and build into the folder's one library (any other
# sub-folder is a module of its own); *_test.cpp files build into one GoogleTest program per module,
# registered with CTest. SUBDIRS is the older name of TOPICS, still read while branches catch up.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(GLOBAL PROPERTY TESSERA_LAYER_LINES "")

function(tessera_module path)
  cmake_parse_arguments(M "" "LEVEL" "DEPS;EXCLUDES;TOPICS;SUBDIRS" ${ARGN})
  list(APPEND M_TOPICS ${M_SUBDIRS})
  string(REPLACE "/" "_" name "${path}")
  set(target tessera_${name})
  set(dir ${CMAKE_SOURCE_DIR}/src/${path})
  set(globs ${dir}/*.cpp)
  foreach(topic IN LISTS M_TOPICS)
    list(APPEND globs ${dir}/${topic}/*.cpp)
  endforeach()
  file(GLOB all_sources CONFIGURE_DEPENDS ${globs})
  set(sources "")
  set(tests "")
  foreach(f IN LISTS all_sources)
    if(f MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    elseif(NOT f MATCHES "/src/entry/exports\\.cpp$")
      list(APPEND sources ${f})
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  if(tests AND TESSERA_TESTS)
    # Above the platform layers every test ends with its ports at their defaults, hears its
    # sounds on the null output and keeps the user's data folder in a folder of its own.
    if(M_LEVEL GREATER 0)
      list(APPEND tests ${CMAKE_SOURCE_DIR}/tests/support/port_check.cpp
           ${CMAKE_SOURCE_DIR}/tests/support/null_audio_output.cpp
           ${CMAKE_SOURCE_DIR}/tests/support/user_data_folder.cpp)
    endif()
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "TESSERA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
  # check-layers reads "path level excludes topics"; "-" stands for an empty list.
  string(REPLACE ";" "," excludes "${M_EXCLUDES}")
  string(REPLACE ";" "," topics "${M_TOPICS}")
  if(NOT excludes)
    set(excludes "-")
  endif()
  if(NOT topics)
    set(topics "-")
  endif()
  set_property(GLOBAL APPEND PROPERTY TESSERA_LAYER_LINES "${path} ${M_LEVEL} ${excludes} ${topics}")
endfunction()

function(tessera_write_layer_table)
  get_property(lines GLOBAL PROPERTY TESSERA_LAYER_LINES)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}\n")
endfunction()
