# Turns the README's users' part into the user's guide installed with the package: one HTML page that needs
# nothing from the network, so the settings dialog's Help works offline.
#
# cmake -DMARKDOWN=markdown_py -DREADME=README.md -DTEMPLATE=user-guide.html.in -DOUTPUT=guide.html
#       -P MakeUserGuide.cmake
#
# The toc extension gives every heading the id that the README's own links (#under-xscreensaver)
# point at; tables and fenced_code read the README's tables and command blocks.
# Only the users' part of the README: the developers' section after it is not a guide.
set(USER_PART ${OUTPUT}.md)
include(${CMAKE_CURRENT_LIST_DIR}/UserPartOfReadme.cmake)
execute_process(
  COMMAND ${MARKDOWN} -x tables -x fenced_code -x toc -o html ${USER_PART}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MARKDOWN} could not read ${README}")
endif()
file(READ ${TEMPLATE} page)
string(REPLACE "GUIDE_BODY" "${body}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
