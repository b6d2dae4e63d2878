# The browser build (emscripten): the game as tablefootball.js + .wasm + .data, the fonts
# packed into the data file at /assets.
target_link_options(tablefootball PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2
  -lidbfs.js -lwebsocket.js "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js" "--pre-js=${CMAKE_SOURCE_DIR}/web/saves.js"
  "--preload-file=${CMAKE_BINARY_DIR}/assets@/assets"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"cwrap\",\"FS\"]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json")
# SDL's audio in the browser calls these JavaScript helpers, which emscripten's own SDL port
# would bring in. (A file, because a "$" does not pass through make and the shell.)
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json [=[["$autoResumeAudioContext","$dynCall"]]=])
set_property(TARGET tablefootball APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_SOURCE_DIR}/web/saves.js)
