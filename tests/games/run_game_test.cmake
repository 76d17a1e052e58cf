# Runs one game test: copies the case folder, converts its numbered script
# files from UTF-8 to Shift-JIS (CP932), runs velmora headless and compares
# the transcript, followed by "exit: N", with expect.txt.
#
# A case folder holds 0.txt ... (UTF-8), expect.txt, and optionally
# input.txt (scripted input) and args.txt (more options, one per line).
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${CASE_DIR}/ DESTINATION ${WORK_DIR}/game)
file(REMOVE ${WORK_DIR}/game/expect.txt ${WORK_DIR}/game/args.txt)

file(GLOB scripts RELATIVE ${WORK_DIR}/game ${WORK_DIR}/game/*.txt)
foreach(name ${scripts})
  if(name MATCHES "^[0-9]+\\.txt$")
    execute_process(COMMAND iconv -f UTF-8 -t CP932 ${WORK_DIR}/game/${name}
                    OUTPUT_FILE ${WORK_DIR}/${name}.sjis RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "iconv could not convert ${name} to CP932")
    endif()
    file(RENAME ${WORK_DIR}/${name}.sjis ${WORK_DIR}/game/${name})
  endif()
endforeach()

set(args --headless)
if(EXISTS ${WORK_DIR}/game/input.txt)
  file(RENAME ${WORK_DIR}/game/input.txt ${WORK_DIR}/input.txt)
  list(APPEND args --input ${WORK_DIR}/input.txt)
endif()
if(EXISTS ${CASE_DIR}/args.txt)
  file(STRINGS ${CASE_DIR}/args.txt extra)
  foreach(a ${extra})
    string(REPLACE "@WORK@" "${WORK_DIR}" a "${a}")
    list(APPEND args ${a})
  endforeach()
endif()

execute_process(COMMAND ${VELMORA} ${args} ${WORK_DIR}/game
                OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE code
                TIMEOUT 100)
set(actual "${transcript}exit: ${code}\n")
file(WRITE ${WORK_DIR}/actual.txt "${actual}")
file(READ ${CASE_DIR}/expect.txt expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "transcript differs\n--- expected (${CASE_DIR}/expect.txt)\n${expected}"
                      "--- actual (${WORK_DIR}/actual.txt)\n${actual}--- stderr\n${errors}")
endif()
