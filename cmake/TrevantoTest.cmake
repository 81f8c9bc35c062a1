# trevanto_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT <s>])
#   GUI tests link the toolkit test main and run under Xvfb with a window
#   manager (tests/run-gui-test.sh); the others link the console test main.
# trevanto_test_properties(<name> TIMEOUT <s> ENVIRONMENT <var=value>...)
#   Sets a test's time-out and environment; every test goes through it, so
#   that a sanitizer build gives each one its options and suppressions.
set(TREVANTO_GUI_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tests/run-gui-test.sh)

# Instrumented code runs a few times slower.
if(TREVANTO_SANITIZE)
  set(TREVANTO_TIMEOUT_FACTOR 3)
else()
  set(TREVANTO_TIMEOUT_FACTOR 1)
endif()

function(trevanto_test_properties name)
  cmake_parse_arguments(T "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  math(EXPR timeout "${T_TIMEOUT} * ${TREVANTO_TIMEOUT_FACTOR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  set_property(TEST ${name} PROPERTY ENVIRONMENT ${T_ENVIRONMENT}
               ${TREVANTO_SANITIZER_ENVIRONMENT})
endfunction()

function(trevanto_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE trevanto_gui_test_main ${T_LIBS})
    add_test(NAME ${name}
             COMMAND ${TREVANTO_GUI_TEST_RUNNER} $<TARGET_FILE:${name}>)
  else()
    target_link_libraries(${name} PRIVATE trevanto_console_test_main ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  trevanto_test_properties(${name} TIMEOUT ${T_TIMEOUT}
                           ENVIRONMENT "LANG=C.UTF-8" "LC_ALL=C.UTF-8")
endfunction()
