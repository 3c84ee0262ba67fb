# Runs lupdate over the sources into a copy of each .ts file and fails when the copy differs from
# the original: the .ts files must hold every text the sources mark, and no other.
# Called with LUPDATE, OPTIONS, SOURCES, TS_FILES and WORK (a folder it may empty).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(COMMAND ${LUPDATE} -silent ${OPTIONS} ${SOURCES} -ts ${copy}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "lupdate failed on ${name} (status ${status})")
    set(failed TRUE)
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${copy} RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u ${ts} ${copy})
    message(SEND_ERROR "${name} is not what the sources mark: run the target "
      "canvasfall_update_translations and translate what it adds")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the translations do not match the sources")
endif()
