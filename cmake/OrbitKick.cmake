# Project-wide compile settings and small helpers shared by every module.

add_library(orbitkick_warnings INTERFACE)
target_compile_options(orbitkick_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(ORBITKICK_WERROR)
  target_compile_options(orbitkick_warnings INTERFACE -Werror)
endif()

# Fuzz builds instrument every library for coverage and the sanitizers; each fuzz target then
# links libFuzzer's main (tests/fuzz).
if(ORBITKICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORBITKICK_FUZZ needs clang: CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ORBITKICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# orbitkick_module(<target> SOURCES ... [DEPS ...])
# A static library for one folder of the game or engine, warnings on.
function(orbitkick_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE orbitkick_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# orbitkick_test(<name> SOURCES ... [DEPS ...] [TIMEOUT sec] [LABELS ...])
# One GoogleTest executable per area, registered with CTest.
function(orbitkick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main orbitkick_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ORBITKICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORBITKICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ORBITKICK_ASSETS=${ORBITKICK_ASSET_ROOT}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Include every immediate subfolder of the current folder that has a CMakeLists.txt.
macro(orbitkick_add_subfolders)
  file(GLOB _ok_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _ok_children)
  foreach(_ok_child ${_ok_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_ok_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_ok_child}/CMakeLists.txt)
      add_subdirectory(${_ok_child})
    endif()
  endforeach()
endmacro()
