# Where the shared data and the files that make Canvasfall known to the desktop go when it is
# installed, and the Debian package CPack builds from that layout.

# The programs that drew the demo pictures and wrote the songs. They are built so that they
# keep compiling, but never run by the build: their output is kept in data/ (see
# tools/regenerate-demo-content.sh). The package holds none of them.
if(CANVASFALL_TOOLS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)
endif()

set(CANVASFALL_SHARE_DESTINATION ${CMAKE_INSTALL_DATADIR}/canvasfall)
set(canvasfall_data ${PROJECT_SOURCE_DIR}/data)

set(canvasfall_songs)
foreach(song RANGE 1 10)
  list(APPEND canvasfall_songs ${canvasfall_data}/${song}.mid)
endforeach()
install(FILES ${canvasfall_data}/default.jpg ${canvasfall_data}/preview.png ${canvasfall_songs}
  DESTINATION ${CANVASFALL_SHARE_DESTINATION})
install(DIRECTORY ${canvasfall_data}/pictures DESTINATION ${CANVASFALL_SHARE_DESTINATION})
install(FILES ${canvasfall_data}/SONGS.md DESTINATION ${CANVASFALL_DOC_DESTINATION})

# XScreenSaver's settings dialog reads one option description per program from here.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/canvasfall.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Files compressed as Debian expects them: gzip -9, without a name or time stamp, so that the
# same sources always give the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(canvasfall_compressed source destination)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${source}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${source}.gz
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  add_custom_target(canvasfall-compress-${name} ALL DEPENDS ${source}.gz)
  install(FILES ${source}.gz DESTINATION ${destination})
endfunction()

# The manual pages carry the version.
foreach(page canvasfall.1 canvasfall-idle.1 canvasfall-render.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page} ${PROJECT_BINARY_DIR}/packaging/${page} @ONLY)
  canvasfall_compressed(${PROJECT_BINARY_DIR}/packaging/${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence, in Debian's machine-readable form, and the changelog. The package is built from
# the project's own source by its developers, so it is a native package: its version is the
# program's, and its changelog is changelog.gz.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CANVASFALL_DOC_DESTINATION})
set(CPACK_PACKAGE_CONTACT "Canvasfall maintainers <maintainers@users.noreply.c-seed-8a28becb.example>")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
canvasfall_compressed(${PROJECT_BINARY_DIR}/packaging/changelog ${CANVASFALL_DOC_DESTINATION})

# What the desktop shows of Canvasfall: its icon in the hicolor theme at every usual size (drawn
# by tools/make-icon), and the AppStream metainfo that software centres read, whose release is
# the changelog's newest.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog canvasfall_release_line REGEX "^ -- " LIMIT_COUNT 1)
if(NOT canvasfall_release_line MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in its first entry's last line")
endif()
set(canvasfall_release_year ${CMAKE_MATCH_3})
set(canvasfall_release_month_name ${CMAKE_MATCH_2})
math(EXPR canvasfall_release_day "100 + ${CMAKE_MATCH_1}")
string(SUBSTRING ${canvasfall_release_day} 1 2 canvasfall_release_day)
set(canvasfall_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND canvasfall_months ${canvasfall_release_month_name} canvasfall_release_month)
math(EXPR canvasfall_release_month "101 + ${canvasfall_release_month}")
string(SUBSTRING ${canvasfall_release_month} 1 2 canvasfall_release_month)
set(CANVASFALL_RELEASE_DATE "${canvasfall_release_year}-${canvasfall_release_month}-${canvasfall_release_day}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/canvasfall.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${CANVASFALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${CANVASFALL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The user's guide: the README's users' part as one HTML page, with the picture it shows and
# the measurements it links to.
find_program(MARKDOWN_PROGRAM markdown_py)
if(MARKDOWN_PROGRAM)
  set(guide ${PROJECT_BINARY_DIR}/packaging/user-guide.html)
  add_custom_command(OUTPUT ${guide}
    COMMAND ${CMAKE_COMMAND} -DMARKDOWN=${MARKDOWN_PROGRAM} -DREADME=${PROJECT_SOURCE_DIR}/README.md
      -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/user-guide.html.in -DOUTPUT=${guide}
      -P ${PROJECT_SOURCE_DIR}/packaging/MakeUserGuide.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/user-guide.html.in
      ${PROJECT_SOURCE_DIR}/packaging/MakeUserGuide.cmake
      ${PROJECT_SOURCE_DIR}/packaging/UserPartOfReadme.cmake
    COMMENT "Making the user's guide from README.md")
  add_custom_target(canvasfall-user-guide ALL DEPENDS ${guide})
  install(FILES ${guide} DESTINATION ${CANVASFALL_DOC_DESTINATION})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/painting-in-progress.jpg
    ${PROJECT_SOURCE_DIR}/docs/performance.md
    DESTINATION ${CANVASFALL_DOC_DESTINATION}/docs)
  # Registers the guide with the system's documentation index (doc-base).
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/canvasfall.doc-base
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME canvasfall-user-guide)
else()
  message(WARNING "Canvasfall: markdown_py (Debian package python3-markdown) was not found; "
    "the user's guide is not made, and the dialog's Help will say so")
endif()

# The Debian package. The program finds its shared data at the folder it was configured with
# (CANVASFALL_SHARE_DIR), so the package installs under the same prefix; configure with
# -DCMAKE_INSTALL_PREFIX=/usr for a package that belongs under /usr.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Canvasfall: the Debian package will install under ${CMAKE_INSTALL_PREFIX}; "
    "configure with -DCMAKE_INSTALL_PREFIX=/usr for a system package")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME canvasfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Canvasfall")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screensaver that paints your own pictures region by region")
# CPack puts the summary first and indents the paragraphs below it as Debian writes them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Canvasfall shows your own pictures one after another. Each one is cleared
and painted again from seeds in a random order: patches of pixels of
similar brightness spread out wave by wave, in one of five colour
techniques. Up to ten MIDI songs can play meanwhile, and a line with the
date and the time can be shown.

It runs on its own or under XScreenSaver, with the option description
this package installs, and comes with a settings dialog, demo pictures
and songs, and canvasfall-render, which paints a picture into image files
or a video without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/RemoveCompilerComments.cmake)
set(CPACK_CANVASFALL_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_CANVASFALL_OBJCOPY ${CMAKE_OBJCOPY})
# What is loaded at run time without being linked (the Qt platform plugins, the synthesizer's
# library, libheif, a General MIDI SoundFont) must be named by hand. The music player loads
# FluidSynth only when a song is asked for, so dpkg-shlibdeps never sees it: 2.0.5 is the first
# version with every function the player calls. The picture reader loads libheif only for a
# HEIC, HEIF or AVIF picture: 1.15 is the version it is tested with, which decodes HEVC and AV1
# with no plugin package beside it. The linked libraries are found by dpkg-shlibdeps, with
# the versions the programs need (libc6, libstdc++6 and ALSA included); only where it is missing
# are they named by hand too.
string(CONCAT canvasfall_runtime_depends
  "qt6-qpa-plugins, qt6-image-formats-plugins, libfluidsynth3 (>= 2.0.5), libheif1 (>= 1.15), "
  "timgm6mb-soundfont | fluid-soundfont-gm")
# Without it a Wayland session has no platform plugin and every mode aborts.
string(APPEND canvasfall_runtime_depends ", qt6-wayland")
# The dialog's Help and its website button open through xdg-open; without it they only write
# "Unable to detect a launcher" to the error output. A Depends, not a Recommends, so that Help
# works in an installation without recommended packages too: it costs 329 KB and needs nothing
# else.
string(APPEND canvasfall_runtime_depends ", xdg-utils")
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${canvasfall_runtime_depends}")
else()
  string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, libx11-6, "
    "libsystemd0, libxcb1, libxcb-sync1, libwayland-client0, "
    "libavformat59, libavcodec59, libavutil57, libswscale6, ${canvasfall_runtime_depends}")
endif()
# Qt's own texts (the file dialog's labels, the message boxes' buttons) in the person's
# language; without them the standard dialogs stay English in a translated program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
include(CPack)
