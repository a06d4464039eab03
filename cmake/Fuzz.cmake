# libFuzzer harnesses for the content loader, the script loader and the store's open path,
# built with clang under AddressSanitizer and UndefinedBehaviorSanitizer (`make fuzz`).
option(SLEIGH_FUZZ "Build the fuzzers (needs clang)" OFF)
if(NOT SLEIGH_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SLEIGH_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14")
endif()

set(SLEIGH_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# Every library of the engine and the game is instrumented for coverage and the sanitizers.
get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(lib ${targets})
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${SLEIGH_FUZZ_SANITIZERS})
  endif()
endforeach()

foreach(name content script prefs)
  add_executable(fuzz_${name} fuzz/${name}_fuzzer.cpp)
  target_link_libraries(fuzz_${name} PRIVATE sleigh_app)
  target_compile_options(fuzz_${name} PRIVATE ${SLEIGH_FUZZ_SANITIZERS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer -fsanitize=address,undefined)
endforeach()
