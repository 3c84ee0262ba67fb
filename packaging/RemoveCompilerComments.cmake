# Run by CPack on the staged files before it builds the package: removes the .comment section
# (the compiler's version strings, which even a stripped program keeps) from the programs, as
# Debian's own packaging tools do.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_CANVASFALL_BINDIR}/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_CANVASFALL_OBJCOPY} --remove-section=.comment ${program}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not remove the .comment section of ${program}")
  endif()
endforeach()
