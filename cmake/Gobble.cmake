# With GOBBLE_UNITY a target compiles its sources in batches, so the headers they share are
# read once per batch. File-local names must then be unique within a folder.
function(gobble_unity name)
  if(GOBBLE_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A batch includes its sources the way one includes headers, and GCC would take a test
    # fixture in an anonymous namespace for a header's linkage mistake.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# One static library per source folder: every .cpp under DIR (not recursing into
# folders that are libraries of their own) is picked up, so adding a file never
# needs a CMake edit.
function(gobble_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;TREES;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS ARG_TREES)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir})
      message(FATAL_ERROR "${name}: source folder src/${dir} does not exist")
    endif()
  endforeach()
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    gobble_unity(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# GoogleTest's headers dominate a test file's compile time, so every test program shares one
# precompiled header, made with test_main (tests/CMakeLists.txt). A precompiled header only
# serves compilations with the same definitions, so each test takes the game's full set.
function(gobble_test_flags name)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:gobble_app,INTERFACE_COMPILE_DEFINITIONS>)
  target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:gobble_app,INTERFACE_COMPILE_OPTIONS>)
endfunction()

# One test executable per test folder, each of its cases registered with CTest.
function(gobble_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests in tests/${dir}")
  endif()
  add_executable(${name} ${sources})
  gobble_unity(${name})
  gobble_test_flags(${name})
  target_precompile_headers(${name} REUSE_FROM test_main)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # ctest lists every test case; the list is read when ctest runs, so a build never waits
  # on a sanitized binary listing its tests.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_LIST ${name}_cases DISCOVERY_TIMEOUT 60
                       EXTRA_ARGS --gtest_brief=1)
  # The environment is a list, which the discovery's PROPERTIES would split: it is set on
  # the listed cases once they are known.
  set(environment
      "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GOBBLE_ASSETS=${PROJECT_SOURCE_DIR}/assets;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(GENERATE OUTPUT ${properties}
       CONTENT "set_tests_properties(\${${name}_cases} PROPERTIES ENVIRONMENT \"${environment}\" TIMEOUT 600)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()
