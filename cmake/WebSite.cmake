cmake_minimum_required(VERSION 3.20)
# Writes the browser build's site into SITE: the page, its manifest and icons, the game's
# files, and the service worker with the list of them all and a digest that changes with any.
# Run as: cmake -DSITE=... -DWEB=<source>/web -DBUILD=<binary dir> -DICONS=<folder> -P WebSite.cmake
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
set(files index.html manifest.webmanifest tablefootball.js tablefootball.wasm tablefootball.data
  icon-192.png icon-512.png icon-maskable-512.png)
file(COPY "${WEB}/index.html" "${WEB}/manifest.webmanifest" DESTINATION "${SITE}")
file(COPY "${BUILD}/tablefootball.js" "${BUILD}/tablefootball.wasm" "${BUILD}/tablefootball.data"
  DESTINATION "${SITE}")
file(COPY "${ICONS}/icon-192.png" "${ICONS}/icon-512.png" "${ICONS}/icon-maskable-512.png"
  DESTINATION "${SITE}")
# What an install sheet shows; not kept for playing offline.
file(COPY "${ICONS}/screenshot-menu.png" "${ICONS}/screenshot-match.png" DESTINATION "${SITE}")
# The data packager names each link's package with a random id, which only a preload cache
# (not used) reads: the id becomes the data's own digest, so that a relink with nothing
# changed is the same build, with the same digest below.
file(SHA256 "${SITE}/tablefootball.data" data)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${data}")
file(READ "${SITE}/tablefootball.js" script)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE "${SITE}/tablefootball.js" "${script}")
set(digests "")
set(list "[\"./\"")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" d)
  string(APPEND digests "${d}")
  string(APPEND list ", \"${f}\"")
endforeach()
string(APPEND list "]")
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)
file(READ "${WEB}/sw.js" worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "${list}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
message(STATUS "The site is in ${SITE} (build ${build})")
