# Plays REPLAY with PROGRAM headless twice, with the CPU renderer and with GLES2 (EGL, Mesa's
# llvmpipe), from fresh data folders with the same seed, and compares every shot with COMPARE
# (shot_compare: within rounding, nothing missing). Fails when either run fails, when the GLES2
# run fell back to the CPU renderer, or when a shot differs. Work files in WORK, kept after a
# failure for a look.
file(REMOVE_RECURSE ${WORK})
foreach(renderer cpu gles2)
  file(MAKE_DIRECTORY ${WORK}/${renderer}/data)
  execute_process(
    COMMAND ${PROGRAM} --headless --renderer ${renderer} --seed 1 --data ${WORK}/${renderer}/data
            --shots ${WORK}/${renderer}/shots --replay ${REPLAY}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(WRITE ${WORK}/${renderer}/log.txt "${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --renderer ${renderer} --replay ${REPLAY}: status ${status}; see ${WORK}/${renderer}/log.txt")
  endif()
  if(renderer STREQUAL "gles2" AND NOT out MATCHES "renderer: GLES2 on EGL")
    string(REGEX MATCH "renderer: [^\n]*" why "${out}")
    message(FATAL_ERROR "the GLES2 run did not draw with GLES2: ${why}")
  endif()
endforeach()
execute_process(COMMAND ${COMPARE} ${WORK}/cpu/shots ${WORK}/gles2/shots RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the GLES2 shots differ from the CPU renderer's (both in ${WORK})")
endif()
file(REMOVE_RECURSE ${WORK})
