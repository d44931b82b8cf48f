# One place for the flags every target of the project shares.
add_library(zircon_flags INTERFACE)
target_compile_features(zircon_flags INTERFACE cxx_std_20)
target_compile_options(zircon_flags INTERFACE -Wall -Wextra -Wpedantic)
# The library's bounds checks stay on in every build, Release included: the
# filter kernels index their tables through raw pointers or by values their
# tables are sized for, and a plain lookup pass over the full set measured
# the same with and without the checks, so the safety costs nothing where it
# is timed. Hot kernels that gain from wider vectors are built twice
# (target_clones "avx2" and "default") and picked at start-up, never for the
# build machine alone (-march=native).
target_compile_definitions(zircon_flags INTERFACE
  _GLIBCXX_ASSERTIONS
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  ZIRCON_VERSION="${PROJECT_VERSION}")
if(ZIRCON_WERROR)
  target_compile_options(zircon_flags INTERFACE -Werror)
endif()

# The program's own sources say which encoding every literal has; the tests,
# built on tables of literals, may convert plain ASCII implicitly.
add_library(zircon_strict_text INTERFACE)
target_compile_definitions(zircon_strict_text INTERFACE QT_NO_CAST_FROM_ASCII)

# The sanitizer build: every target of the project (the core, the CLI, the
# tests and the fuzz replays) halts at the first memory error, undefined
# behaviour or leak. Qt and the system libraries stay uninstrumented.
option(ZIRCON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZIRCON_SANITIZE)
  set(ZIRCON_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zircon_flags INTERFACE ${ZIRCON_SANITIZER_FLAGS} -g1)
  target_link_options(zircon_flags INTERFACE ${ZIRCON_SANITIZER_FLAGS})
endif()

# The libFuzzer build (clang only): the code is instrumented for coverage and
# each fuzz target links libFuzzer's own main in place of the corpus replay.
option(ZIRCON_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(ZIRCON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZIRCON_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  # The fuzzer steers by the coverage of everything it runs; the test
  # command's sanitizer build only needs the targets to build and replay, and
  # its other tests run faster without the coverage hooks.
  option(ZIRCON_FUZZ_COVERAGE "Instrument all the code for the fuzzer's coverage, not only the targets" ON)
  if(ZIRCON_FUZZ_COVERAGE)
    target_compile_options(zircon_flags INTERFACE -fsanitize=fuzzer-no-link)
  endif()
endif()
