# Shared build settings and helpers for every module, test and benchmark.

find_program(KOIKOI_CCACHE ccache)
if(KOIKOI_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # base_dir makes hits independent of the checkout's location.
  set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${KOIKOI_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${KOIKOI_CCACHE})
endif()

add_library(koikoi_options INTERFACE)
target_compile_options(koikoi_options INTERFACE -Wall -Wextra)
if(KOIKOI_WERROR)
  target_compile_options(koikoi_options INTERFACE -Werror)
endif()
target_include_directories(koikoi_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(koikoi_options INTERFACE
  KOIKOI_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  KOIKOI_VERSION="${PROJECT_VERSION}")

if(KOIKOI_SANITIZE)
  # Long soak tests may run fewer rounds when this is set (sanitised code runs many times slower).
  add_compile_definitions(KOIKOI_SANITIZED=1)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# koikoi_module(NAME SOURCES... [LIBS ...]) : a static library target koikoi_NAME.
function(koikoi_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(koikoi_${name} STATIC ${ARG_SOURCES})
  target_link_libraries(koikoi_${name} PUBLIC koikoi_options ${ARG_LIBS})
endfunction()

# koikoi_add_test(NAME SOURCES ... LIBS ...) : a GoogleTest executable registered with ctest.
function(koikoi_add_test name)
  if(NOT KOIKOI_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE koikoi_options ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KOIKOI_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KOIKOI_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# koikoi_add_bench(NAME SOURCES ... LIBS ...) : a Google Benchmark executable (not run by ctest).
function(koikoi_add_bench name)
  if(NOT KOIKOI_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE koikoi_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
macro(koikoi_add_subfolders)
  file(GLOB _koikoi_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _koikoi_children)
  foreach(_child IN LISTS _koikoi_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
