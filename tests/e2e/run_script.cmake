# Runs one headless script on a fresh save; an "expect" line in the script is checked
# by the game itself, so a zero exit means every check held.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --save ${WORK}/save.db --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed (${rc}):\n${err}")
endif()
