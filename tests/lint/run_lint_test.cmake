# Runs one lint test: prepares the case folder as a game (scripts converted to
# Shift-JIS), runs velmora-lint on it and compares its output, followed by
# "exit: N", with expect.txt.
#
# A case folder holds 0.txt ... (UTF-8), expect.txt, and optionally make.sh
# (run in the prepared game folder, with VELMORA_PACK set, for files that
# cannot be kept as UTF-8 text) and args.txt (the options, one per line;
# @GAME@ stands for the game folder, which is appended when absent).
cmake_minimum_required(VERSION 3.20)

set(SRC_DIR ${CASE_DIR})
set(DEST_DIR ${WORK_DIR}/game)
file(REMOVE_RECURSE ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/prepare_game.cmake)
file(REMOVE ${DEST_DIR}/expect.txt ${DEST_DIR}/args.txt ${DEST_DIR}/make.sh)

if(EXISTS ${CASE_DIR}/make.sh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VELMORA_PACK=${PACK} bash ${CASE_DIR}/make.sh
                  WORKING_DIRECTORY ${DEST_DIR} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make.sh of ${CASE_DIR} failed")
  endif()
endif()

set(args "")
set(gameNamed FALSE)
if(EXISTS ${CASE_DIR}/args.txt)
  file(STRINGS ${CASE_DIR}/args.txt extra)
  foreach(a ${extra})
    if(a MATCHES "@GAME@")
      set(gameNamed TRUE)
    endif()
    string(REPLACE "@GAME@" "${DEST_DIR}" a "${a}")
    list(APPEND args ${a})
  endforeach()
endif()
if(NOT gameNamed)
  list(APPEND args ${DEST_DIR})
endif()

execute_process(COMMAND ${LINT} ${args}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code TIMEOUT 100)
set(actual "${output}exit: ${code}\n")
file(WRITE ${WORK_DIR}/actual.txt "${actual}")
file(READ ${CASE_DIR}/expect.txt expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "lint output differs\n--- expected (${CASE_DIR}/expect.txt)\n${expected}"
                      "--- actual (${WORK_DIR}/actual.txt)\n${actual}--- stderr\n${errors}")
endif()
