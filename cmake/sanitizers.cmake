# Sanitizer and fuzzing builds, in a build folder of their own (scripts/test.sh
# uses build-asan). Everything of ours is instrumented; system libraries are
# not, but their calls to the C library and the allocator are watched.
option(VANTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTREL_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

if(VANTREL_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VANTREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(VANTREL_SANITIZE)
  # Line tables only: reports name files and lines, the build stays quick.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer
                      $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VANTREL_FUZZ)
  # Coverage for the fuzzers' guidance; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
