# Fails when a file of the engine (everything under SRC_DIR but its
# platform/ folder) includes a header that is not part of the C++ standard
# library: SDL, FreeType, fontconfig, the codecs, ffmpeg and the OS headers
# all have a '.' or a '/' in their names, the standard headers never do.
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE files ${SRC_DIR}/*.cpp ${SRC_DIR}/*.h)
list(FILTER files EXCLUDE REGEX "^${SRC_DIR}/platform/")
set(offenders "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${lines})
    if(line MATCHES "<([^>]*)>" AND CMAKE_MATCH_1 MATCHES "[./]")
      string(APPEND offenders "  ${file}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR "Only src/platform/ may include system or library headers:\n${offenders}")
endif()
file(TOUCH ${STAMP})
