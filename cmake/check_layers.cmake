# Holds every #include of the game's code to the order of its folders. Run by the build before
# anything is compiled (cmake -DSOURCE=... -DLAYERS=... -P check_layers.cmake); a fault stops it.
#
#   - platform/ includes nothing of the game;
#   - a game folder includes platform/, itself and folders before it in LAYERS, never a later one;
#   - the game folders in LIBRARY_FREE include no library's header: only the C++ standard library
#     (headers without an extension) and GLM, which the engine's maths hands out.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT LAYERS)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE=<source folder> -DLAYERS=<folders, lowest first>")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
string(REPLACE "," ";" LIBRARY_FREE "${LIBRARY_FREE}")

set(faults "")
function(check_folder folder allowed)
  file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
        set(to ${CMAKE_MATCH_1})
        if(IS_DIRECTORY ${SOURCE}/${to} AND NOT to IN_LIST allowed)
          list(APPEND faults "${file}: ${folder}/ may not include ${to}/ (${line})")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>" AND folder IN_LIST LIBRARY_FREE)
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "\\." AND NOT header MATCHES "^glm/")
          list(APPEND faults "${file}: the game's code reaches libraries through platform/ only (${line})")
        endif()
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_folder(platform "platform")
set(below "platform")
foreach(layer ${LAYERS})
  list(APPEND below ${layer})
  check_folder(${layer} "${below}")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that cross the folders' order:\n  ${text}")
endif()
