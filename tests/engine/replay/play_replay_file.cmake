# Plays REPLAY with PROGRAM headless, its saved keys and shots in WORK (emptied first and after a
# pass, kept after a failure for a look at the shots). Fails when the program's status is not 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${PROGRAM} --headless --seed 1 --data ${WORK}/data --shots ${WORK}/shots --replay ${REPLAY}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --headless --replay ${REPLAY}: status ${status}; shots in ${WORK}/shots")
endif()
file(REMOVE_RECURSE ${WORK})
