# Runs one game test: prepares the case folder as a game (scripts converted to
# Shift-JIS), runs velmora headless twice and compares each transcript,
# followed by "exit: N", with the expected one: a run must not depend on
# anything but its options and input.
#
# A case folder holds 0.txt ... (UTF-8), expect.txt, and optionally
# input.txt (scripted input) and args.txt (more options, one per line;
# @WORK@ stands for the test's work folder). A variant V of the case runs
# the same game with args.V.txt and compares with expect.V.txt (VARIANT).
cmake_minimum_required(VERSION 3.20)

if(VARIANT)
  set(suffix ".${VARIANT}")
endif()

set(SRC_DIR ${CASE_DIR})
set(DEST_DIR ${WORK_DIR}/game)
file(REMOVE_RECURSE ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/prepare_game.cmake)
file(GLOB case_only ${DEST_DIR}/expect*.txt ${DEST_DIR}/args*.txt)
if(case_only)
  file(REMOVE ${case_only})
endif()

set(args --headless)
if(EXISTS ${DEST_DIR}/input.txt)
  file(RENAME ${DEST_DIR}/input.txt ${WORK_DIR}/input.txt)
  list(APPEND args --input ${WORK_DIR}/input.txt)
endif()
if(EXISTS ${CASE_DIR}/args${suffix}.txt)
  file(STRINGS ${CASE_DIR}/args${suffix}.txt extra)
  foreach(a ${extra})
    string(REPLACE "@WORK@" "${WORK_DIR}" a "${a}")
    list(APPEND args ${a})
  endforeach()
endif()

file(READ ${CASE_DIR}/expect${suffix}.txt expected)
foreach(run first second)
  execute_process(COMMAND ${VELMORA} ${args} ${DEST_DIR}
                  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE code
                  TIMEOUT 100)
  set(actual "${transcript}exit: ${code}\n")
  file(WRITE ${WORK_DIR}/actual.txt "${actual}")
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "transcript of the ${run} run differs\n"
                        "--- expected (${CASE_DIR}/expect${suffix}.txt)\n${expected}"
                        "--- actual (${WORK_DIR}/actual.txt)\n${actual}--- stderr\n${errors}")
  endif()
endforeach()
