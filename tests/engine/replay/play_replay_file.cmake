# Plays REPLAY with PROGRAM headless, its saved keys and shots in WORK (emptied first and after a
# pass, kept after a failure for a look at the shots). RUNS (1 when not given) plays it that many
# times on the same saved keys, each run starting where the one before left them, as a player who
# starts the game again. OPTIONS (none when not given) are more options of the program. Fails when
# the program's status is not 0.
if(NOT DEFINED RUNS)
  set(RUNS 1)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run RANGE 1 ${RUNS})
  set(shots ${WORK}/shots)
  if(RUNS GREATER 1)
    set(shots ${WORK}/shots-${run})
  endif()
  execute_process(
    COMMAND ${PROGRAM} --headless --seed ${run} --data ${WORK}/data --pictures ${WORK}/pictures --shots ${shots} --replay ${REPLAY} ${OPTIONS}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --headless --replay ${REPLAY} (run ${run} of ${RUNS}): status ${status}; shots in ${shots}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
