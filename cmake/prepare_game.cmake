# Copies a game folder kept in the repository (scripts in UTF-8) to SRC_DIR ->
# DEST_DIR, converting its numbered script files (0.txt, 1.txt, ...) to
# Shift-JIS (CP932) as the engine reads them.
#   cmake -DSRC_DIR=... -DDEST_DIR=... -P prepare_game.cmake
# or include() it after setting the two variables.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${DEST_DIR})
file(MAKE_DIRECTORY ${DEST_DIR})
file(COPY ${SRC_DIR}/ DESTINATION ${DEST_DIR})
file(GLOB scripts RELATIVE ${DEST_DIR} ${DEST_DIR}/*.txt)
foreach(name ${scripts})
  if(name MATCHES "^[0-9]+\\.txt$")
    execute_process(COMMAND iconv -f UTF-8 -t CP932 ${DEST_DIR}/${name}
                    OUTPUT_FILE ${DEST_DIR}/${name}.sjis RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "iconv could not convert ${SRC_DIR}/${name} to CP932")
    endif()
    file(RENAME ${DEST_DIR}/${name}.sjis ${DEST_DIR}/${name})
  endif()
endforeach()
