# The game's code stands in layers, and an include only ever looks down.
# Every folder of src/ has its place in the order below; a file may include
# headers of its own folder and of the folders before it, never of one after
# it. The build runs this check before it compiles the game, so an include
# that looks upward stops the build with the file and the line that did it.
#
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P check_layers.cmake
#
# The order, bottom first (README.md, "Layers", tells what each one is):
set(VELMORA_LAYER_ORDER common platform engine text player level sound effects ui powerups scenes bot app)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR not given")
endif()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(problems "")
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  list(FIND VELMORA_LAYER_ORDER ${folder} own)
  if(own EQUAL -1)
    string(APPEND problems "\n  src/${folder}/ has no place in the layer order: add it to VELMORA_LAYER_ORDER")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" other "${line}")
      list(FIND VELMORA_LAYER_ORDER ${other} theirs)
      if(theirs GREATER own)
        string(STRIP "${line}" line)
        string(APPEND problems "\n  src/${file}: ${line} looks up from ${folder} to ${other}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that look upward (a layer may only include the layers below it):${problems}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
