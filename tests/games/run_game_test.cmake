# Runs one game test: prepares the case folder as a game (scripts converted to
# Shift-JIS), runs velmora headless and compares the transcript, followed by
# "exit: N", with expect.txt.
#
# A case folder holds 0.txt ... (UTF-8), expect.txt, and optionally
# input.txt (scripted input), args.txt (more options, one per line;
# @WORK@ stands for the test's work folder) and plugins.txt (example
# plug-ins copied from PLUGIN_DIR into the game, one file name per line).
cmake_minimum_required(VERSION 3.20)

set(SRC_DIR ${CASE_DIR})
set(DEST_DIR ${WORK_DIR}/game)
file(REMOVE_RECURSE ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/prepare_game.cmake)
file(REMOVE ${DEST_DIR}/expect.txt ${DEST_DIR}/args.txt ${DEST_DIR}/plugins.txt)
if(EXISTS ${CASE_DIR}/plugins.txt)
  file(STRINGS ${CASE_DIR}/plugins.txt plugins)
  foreach(p ${plugins})
    file(COPY ${PLUGIN_DIR}/${p} DESTINATION ${DEST_DIR})
  endforeach()
endif()

set(args --headless)
if(EXISTS ${DEST_DIR}/input.txt)
  file(RENAME ${DEST_DIR}/input.txt ${WORK_DIR}/input.txt)
  list(APPEND args --input ${WORK_DIR}/input.txt)
endif()
if(EXISTS ${CASE_DIR}/args.txt)
  file(STRINGS ${CASE_DIR}/args.txt extra)
  foreach(a ${extra})
    string(REPLACE "@WORK@" "${WORK_DIR}" a "${a}")
    list(APPEND args ${a})
  endforeach()
endif()

execute_process(COMMAND ${VELMORA} ${args} ${DEST_DIR}
                OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE code
                TIMEOUT 100)
set(actual "${transcript}exit: ${code}\n")
file(WRITE ${WORK_DIR}/actual.txt "${actual}")
file(READ ${CASE_DIR}/expect.txt expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "transcript differs\n--- expected (${CASE_DIR}/expect.txt)\n${expected}"
                      "--- actual (${WORK_DIR}/actual.txt)\n${actual}--- stderr\n${errors}")
endif()
