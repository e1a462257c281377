# Runs label_programdata into a scratch folder and fails when any file it writes differs from
# the one in programdata/ (the tool was changed and its output not regenerated, or the other
# way round). Called by the ProgramDataIsCurrent test.
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "label_programdata failed: ${status}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*)
foreach(f ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${SOURCE}/${f} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "programdata/${f} is not what tools/programdata writes: regenerate with "
                        "build/tools/label_programdata programdata")
  endif()
endforeach()
list(LENGTH written count)
message(STATUS "${count} files of programdata/ are current")
