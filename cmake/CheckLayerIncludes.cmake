# Refuses window code in the layers below the windows. The toolkit keeps
# wxImage, which the picture loaders use, in the library that also holds its
# windows, so the link cannot tell them apart; the includes can.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckLayerIncludes.cmake
#
# Checked: src/core and the platform layers that touch no window. The
# desktop and menu-tracking layers exist to drive windows; for them only an
# include of a higher layer's header is refused.

cmake_minimum_required(VERSION 3.16)

set(window_free_dirs core platform/device_library platform/ebook
    platform/file_util platform/plist_guard)
set(window_facing_dirs platform/desktop platform/menu_tracking)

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

# Every header of a higher layer, by the name an include writes.
file(GLOB_RECURSE higher_headers RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/window/*.h ${SOURCE_DIR}/src/app/*.h)
set(higher_names)
foreach(header ${higher_headers})
  get_filename_component(name ${header} NAME)
  list(APPEND higher_names ${name})
endforeach()

set(breaches)
function(check_dir dir with_toolkit)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/src/${dir}/*.h ${SOURCE_DIR}/src/${dir}/*.cpp
       ${SOURCE_DIR}/src/${dir}/*.c)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1"
             target "${line}")
      get_filename_component(name "${target}" NAME)
      if(name IN_LIST higher_names)
        list(APPEND breaches "${file}: includes ${target}, a header of a higher layer")
      elseif(with_toolkit AND NOT "${file}:${target}" IN_LIST allowed_toolkit)
        foreach(pattern ${refused_toolkit})
          if(target MATCHES "^${pattern}$")
            list(APPEND breaches "${file}: includes ${target}, a window header")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  set(breaches ${breaches} PARENT_SCOPE)
endfunction()

foreach(dir ${window_free_dirs})
  check_dir(${dir} TRUE)
endforeach()
foreach(dir ${window_facing_dirs})
  check_dir(${dir} FALSE)
endforeach()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "Window code below the windows:\n  ${text}")
endif()
message(STATUS "No window code below the windows.")
