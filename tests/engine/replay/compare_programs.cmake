# Plays each of REPLAYS (a ;-list) headless with the same seed by PROGRAM and by REFERENCE (the
# same game from another build: another compiler and standard library) and fails unless both
# pass and write the same shots, byte for byte. WORK is emptied first, and after a pass.
file(REMOVE_RECURSE ${WORK})
foreach(replay ${REPLAYS})
  get_filename_component(name ${replay} NAME_WE)
  foreach(side program reference)
    set(binary ${PROGRAM})
    if(side STREQUAL "reference")
      set(binary ${REFERENCE})
    endif()
    file(MAKE_DIRECTORY ${WORK}/${name}/${side}/shots)
    execute_process(
      COMMAND ${binary} --headless --seed 7 --data ${WORK}/${name}/${side}/data --shots ${WORK}/${name}/${side}/shots
              --replay ${replay}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${binary} --replay ${replay}: status ${status}")
    endif()
  endforeach()
  file(GLOB shots RELATIVE ${WORK}/${name}/program/shots ${WORK}/${name}/program/shots/*.png)
  file(GLOB reference_shots RELATIVE ${WORK}/${name}/reference/shots ${WORK}/${name}/reference/shots/*.png)
  list(SORT shots)
  list(SORT reference_shots)
  if(NOT shots OR NOT shots STREQUAL reference_shots)
    message(FATAL_ERROR "${replay}: the programs wrote different shots: [${shots}] and [${reference_shots}]")
  endif()
  foreach(shot ${shots})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}/program/shots/${shot}
                            ${WORK}/${name}/reference/shots/${shot} RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${replay}: ${shot} differs between ${PROGRAM} and ${REFERENCE}; both in ${WORK}/${name}")
    endif()
  endforeach()
  list(LENGTH shots count)
  message(STATUS "${name}: ${count} shots the same")
endforeach()
file(REMOVE_RECURSE ${WORK})
