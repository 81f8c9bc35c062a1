# Builds the probe target, whose one source raises a warning, and requires
# the build to stop at that warning turned into an error.
# Run as: cmake -DBUILD_DIR=<build tree> -DTARGET=<probe target> -P warnings_are_errors_test.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(text "${output}${errors}")
if(result EQUAL 0)
  message(FATAL_ERROR "a source with a warning was built: warnings are no errors:\n${text}")
endif()
if(NOT text MATCHES "warning_probe\\.cpp:[0-9]+:[0-9]+: error: [^\n]*\\[-Werror[^\n]*unused-variable\\]")
  message(FATAL_ERROR "the probe failed, but not at its warning made an error:\n${text}")
endif()
message(STATUS "The probe's warning stopped its build as an error.")
