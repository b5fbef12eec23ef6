# The game in a browser: compiled by emscripten to velmora.js and
# velmora.wasm. The page (web/index.html) loads them with the data package
# that scripts/web.sh packs; the user folder lives in the browser's
# IndexedDB (web/storage.js).
function(velmora_web_program target)
  target_link_options(${target} PRIVATE
    # The game's memory grows with the pictures a scene loads.
    -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
    # The page's own loader and the browser file system.
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','callMain']"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/storage.js"
    # SDL's sound calls these from its own JavaScript. (Named in a file: a
    # dollar sign does not pass a build rule unharmed.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json"
    # A C++ exception is caught where the desktop build catches it.
    -sDISABLE_EXCEPTION_CATCHING=0)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js;${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json")
endfunction()

velmora_web_program(velmora)
