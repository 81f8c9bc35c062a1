# Runs the layer check on small trees: one that keeps to the layers, then
# the same with one include added per case, each of which must be refused
# with its reason.
# Run as: cmake -DCHECK=<CheckLayerIncludes.cmake> -DWORK=<folder> -P layer_check_test.cmake

cmake_minimum_required(VERSION 3.16)

# A tree of one file per layer folder, each including only what it may.
set(base_files
  "platform/file_util/file_util_library.h|#include <stddef.h>"
  "platform/desktop/desktop_window.h|#include <wx/toplevel.h>"
  "core/handshake.h|#include \"platform/file_util/file_util_library.h\""
  "core/handshake.cpp|#include <wx/app.h>"
  "window/base/tq_button.h|#include \"core/handshake.h\"\n#include <wx/button.h>"
  "window/launch/launcher.h|#include \"window/base/tq_button.h\""
  "window/dialog/about_dialog.h|#include \"window/launch/launcher.h\""
  "window/client/left_pane.h|#include \"window/dialog/about_dialog.h\"\n#include \"app/trevanto_app.h\""
  "window/tool/tool_bar.h|#include \"window/client/left_pane.h\""
  "app/trevanto_app.h|#include \"window/tool/tool_bar.h\"")

# file | line added | what the refusal must say
set(cases
  "core/handshake.h|#include \"window/base/tq_button.h\"|a header of a higher layer"
  "platform/file_util/file_util_library.h|#include \"core/handshake.h\"|a header of a higher layer"
  "window/base/tq_button.h|#include \"window/client/left_pane.h\"|a header of a higher layer"
  "window/base/tq_button.h|#include \"app/trevanto_app.h\"|a header of a higher layer"
  "window/dialog/about_dialog.h|#include \"window/client/left_pane.h\"|a window above it"
  "window/dialog/about_dialog.h|#include \"window/tool/tool_bar.h\"|a window above it"
  "window/launch/launcher.h|#include \"window/dialog/about_dialog.h\"|a window above it"
  "window/client/left_pane.h|#include \"handshake.h\"|by its bare name"
  "core/handshake.h|#include <wx/frame.h>|a window header"
  "platform/file_util/file_util_library.h|#include <gtk/gtk.h>|a window header")

function(write_tree root extra_file extra_line)
  file(REMOVE_RECURSE ${root})
  foreach(entry ${base_files})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    if(path STREQUAL extra_file)
      string(APPEND text "\n${extra_line}")
    endif()
    file(WRITE ${root}/src/${path} "${text}\n")
  endforeach()
endfunction()

function(run_check root out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${output}${errors}" PARENT_SCOPE)
endfunction()

set(failures)
write_tree(${WORK}/clean "" "")
run_check(${WORK}/clean result text)
if(NOT result EQUAL 0)
  list(APPEND failures "the tree that keeps to the layers was refused:\n${text}")
endif()

set(index 0)
foreach(entry ${cases})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  list(GET parts 2 reason)
  write_tree(${WORK}/case${index} ${path} "${line}")
  run_check(${WORK}/case${index} result text)
  if(result EQUAL 0)
    list(APPEND failures "${path} with ${line}: let through")
  elseif(NOT text MATCHES "src/${path}: includes [^\n]*${reason}")
    list(APPEND failures "${path} with ${line}: refused, but not as ${reason}:\n${text}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "The layer check refused each of ${index} breaches and let the clean tree pass.")
