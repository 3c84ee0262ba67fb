# Writes the part of the README that is for users, everything before the line that says the
# user's guide ends, to USER_PART: the guide that the settings dialog's Help opens leaves out the
# developers' section.
#
# cmake -DREADME=README.md -DUSER_PART=guide.md -P UserPartOfReadme.cmake
# (or include() it with README and USER_PART set)
set(canvasfall_guide_end "<!-- The user's guide")
file(READ ${README} canvasfall_readme)
string(FIND "${canvasfall_readme}" "${canvasfall_guide_end}" canvasfall_end)
if(canvasfall_end EQUAL -1)
  message(FATAL_ERROR "${README} has no line that begins \"${canvasfall_guide_end}\"")
endif()
string(SUBSTRING "${canvasfall_readme}" 0 ${canvasfall_end} canvasfall_user_part)
file(WRITE ${USER_PART} "${canvasfall_user_part}")
