# TREVANTO_SANITIZE: AddressSanitizer and UBSan over everything built here,
# tools and tests included (scripts/test.sh --sanitize builds this into
# build-asan).
#   TREVANTO_SANITIZER_ENVIRONMENT  the runtime options and suppressions, as
#                                   var=value items; empty in a plain build
#   TREVANTO_RUN_TOOL               prefix of a custom command that runs one
#                                   of our programs at build time
option(TREVANTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(TREVANTO_SANITIZER_ENVIRONMENT "")
set(TREVANTO_RUN_TOOL "")
if(TREVANTO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(sanitizer_dir ${CMAKE_SOURCE_DIR}/tests/sanitizer)
  # Any finding fails its program: UBSan stops at its first report, as ASan
  # does; leaks count at exit, apart from the system libraries' own. The
  # system libraries keep no frame pointers, so an allocation's stack is
  # unwound in full: a suppression names the library function that keeps
  # the memory, never a whole library our own calls pass through.
  set(TREVANTO_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:fast_unwind_on_malloc=0"
      "LSAN_OPTIONS=suppressions=${sanitizer_dir}/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=suppressions=${sanitizer_dir}/ubsan.supp:print_stacktrace=1:halt_on_error=1"
      # The instrumented programs run several times slower: the tests' waits
      # keep waiting for the same states, with longer ceilings.
      "TREVANTO_TEST_WAIT_SCALE=4")
  set(TREVANTO_RUN_TOOL ${CMAKE_COMMAND} -E env ${TREVANTO_SANITIZER_ENVIRONMENT})
endif()
