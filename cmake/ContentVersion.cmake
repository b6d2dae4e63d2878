# Writes OUT: the content version, a digest of everything that paints the game's pictures and
# makes its sounds (the sources and the font faces), so that a change to any of them repaints
# what earlier runs kept on disk. The file is rewritten only when the digest changes.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(digests "")
foreach(input IN LISTS INPUTS)
  file(SHA256 "${input}" one)
  string(APPEND digests "${one}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
set(text "#pragma once\n// Generated at build time from the painters' and synthesisers' sources.\nnamespace content {\ninline constexpr const char* kContentVersion = \"${version}\";\n}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
