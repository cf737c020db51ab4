# The kinds of target this project has. NATIVE marks a test or benchmark of the portable code, which is built
# for the host; all others are built for Windows. Each function does nothing in a build it is not meant for.

# Most members of an options struct are left to their defaults.
set(VOLTARIX_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# A layer: a static library that sees the headers of its own FOLDERS of src/ and of the layers BELOW it, and no
# others, so that an upward include does not compile.
function(voltarix_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;BELOW")
  set(view "${PROJECT_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${view}")
  foreach(folder IN LISTS arg_FOLDERS)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${view}/${folder}" SYMBOLIC)
  endforeach()

  add_library(voltarix_${name} STATIC)
  set_target_properties(voltarix_${name} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(voltarix_${name} PUBLIC "$<BUILD_INTERFACE:${view}>" "$<INSTALL_INTERFACE:include/voltarix>")
  target_compile_options(voltarix_${name} PRIVATE ${VOLTARIX_WARNINGS})
  target_link_libraries(voltarix_${name} PUBLIC ${arg_BELOW})
endfunction()

# An executable on the library. Tests, benchmarks and fuzzers include their shared tools from the project's
# root: "tests/support/scratch_folder.h".
function(voltarix_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VOLTARIX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} voltarix_library)
endfunction()

macro(return_unless_built_here native)
  if((${native} AND WIN32) OR (NOT ${native} AND NOT WIN32))
    return()
  endif()
endmacro()

# A GoogleTest suite, run by CTest as one process. NEEDS names the programs that it starts.
function(voltarix_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NATIVE" "" "SOURCES;LIBRARIES;NEEDS")
  return_unless_built_here(arg_NATIVE)
  voltarix_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} voltarix_test_support gmock_main)
  # Optimising the test bodies would double the time to compile them and gain nothing.
  target_compile_options(${name} PRIVATE -O0)
  if(WIN32)
    add_dependencies(${name} add_printers ${arg_NEEDS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# A benchmark, bin/bench_<name>: it prints its ratios beside their targets and fails on a miss.
function(voltarix_bench name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NATIVE" "" "SOURCES;LIBRARIES")
  return_unless_built_here(arg_NATIVE)
  voltarix_program(bench_${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} voltarix_bench_support)
  if(WIN32)
    add_dependencies(bench_${name} add_printers)
  endif()
endfunction()

# A libFuzzer entry point, bin/fuzz_<name>. The native tests replay fuzz/corpus/<name> through it.
function(voltarix_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  if(VOLTARIX_FUZZERS)
    voltarix_program(fuzz_${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(VOLTARIX_TESTS AND NOT WIN32)
    voltarix_program(replay_${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} voltarix_fuzz_replay)
    add_test(NAME replay_${name} COMMAND replay_${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
  endif()
endfunction()
