# Refuses an include that runs against the layers, read from the folder
# each include writes: every header of the program is included by its path
# from src/ ("core/handshake.h"), so an include names its layer.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckLayerIncludes.cmake
#
# The layers, lowest first: platform, core, kit (window/base), windows
# (window/client, window/tool, window/dialog, window/launch), app. A file
# includes headers of its own layer and the layers below it. The one read
# upward: windows include the application object's header for the window
# registry. Among the windows, the dialogs and the launcher see neither the
# client area nor the tool bar. Below the windows no toolkit window code is
# included: the toolkit keeps wxImage, which the picture loaders use, in the
# library that also holds its windows, so the link cannot tell them apart;
# the includes can. The desktop and menu-tracking layers exist to drive
# windows and may include the toolkit's window headers.

cmake_minimum_required(VERSION 3.16)

# Folder prefix of a file or an include, and its layer's rank.
set(layer_prefixes platform/ core/ window/base/ window/client/ window/tool/
    window/dialog/ window/launch/ app/)
set(layer_ranks 1 2 3 4 4 4 4 5)
set(registry_header app/trevanto_app.h)
# Window folders and the window folders they must not include.
set(apart_dialog window/client/ window/tool/)
set(apart_launch window/client/ window/tool/ window/dialog/)

set(window_free_dirs core platform/device_library platform/ebook
    platform/file_util platform/plist_guard)
# Toolkit headers of windows, dialogs, frames, message boxes, top-level
# windows, controls and drawing: none belongs below the windows.
set(refused_toolkit
  "wx/(window|toplevel|nonownedwnd|frame|dialog|msgdlg|progdlg|splash|app)\\.h"
  "wx/(control|ctrl|panel|button|bmpbuttn|combobox|choice|textctrl|stattext|statbmp)\\.h"
  "wx/(listctrl|treectrl|dataview|menu|menuitem|toolbar|sizer|splitter|srchctrl)\\.h"
  "wx/(bitmap|dc|dcclient|dcmemory|dcbuffer|graphics|display|region|cursor|icon)\\.h"
  "wx/(wx|wxprec|msw/.*|gtk/.*|generic/.*)\\.h"
  "gtk/.*" "gdk/.*")
# The event loop's own header: the handshake helper queues events through
# the application object and needs nothing of its windows.
set(allowed_toolkit "src/core/handshake.cpp:wx/app.h")

# The program's headers by their bare names, to find an include that does
# not write its folder.
file(GLOB_RECURSE program_headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h)
set(bare_names)
foreach(header ${program_headers})
  get_filename_component(name ${header} NAME)
  list(APPEND bare_names ${name})
endforeach()

# Sets `out` to the index of the layer folder `path` starts with, or -1.
function(layer_of path out)
  set(found -1)
  set(index 0)
  foreach(prefix ${layer_prefixes})
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(breaches)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.c)
foreach(file ${files})
  layer_of("${file}" own)
  if(own LESS 0)
    list(APPEND breaches "src/${file}: in no layer's folder")
    continue()
  endif()
  list(GET layer_ranks ${own} own_rank)
  list(GET layer_prefixes ${own} own_prefix)
  string(REGEX REPLACE "^window/([a-z]+)/$" "\\1" own_window "${own_prefix}")
  set(window_free FALSE)
  foreach(dir ${window_free_dirs})
    string(FIND "${file}" "${dir}/" at)
    if(at EQUAL 0)
      set(window_free TRUE)
    endif()
  endforeach()

  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\1\\2"
           written "${line}")
    string(SUBSTRING "${written}" 0 1 quote)
    string(SUBSTRING "${written}" 1 -1 target)
    if(quote STREQUAL "\"" AND NOT target MATCHES "/" AND target IN_LIST bare_names)
      list(APPEND breaches "src/${file}: includes ${target} by its bare name, not from src/")
      continue()
    endif()
    layer_of("${target}" theirs)
    if(quote STREQUAL "\"" AND theirs GREATER_EQUAL 0)
      list(GET layer_ranks ${theirs} their_rank)
      list(GET layer_prefixes ${theirs} their_prefix)
      if(their_rank GREATER own_rank AND NOT (own_rank EQUAL 4 AND target STREQUAL registry_header))
        list(APPEND breaches "src/${file}: includes ${target}, a header of a higher layer")
      elseif(DEFINED apart_${own_window} AND their_prefix IN_LIST apart_${own_window})
        list(APPEND breaches "src/${file}: includes ${target}, a window above it")
      endif()
    elseif(window_free AND NOT "src/${file}:${target}" IN_LIST allowed_toolkit)
      foreach(pattern ${refused_toolkit})
        if(target MATCHES "^${pattern}$")
          list(APPEND breaches "src/${file}: includes ${target}, a window header")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include keeps to the layers.")
