# Where the shared data and the files that make Canvasfall known to the desktop go when it is
# installed, and the Debian package CPack builds from that layout.

# The programs that drew the demo pictures and wrote the songs. They are built so that they
# keep compiling, but never run by the build: their output is kept in data/ (see
# tools/regenerate-demo-content.sh).
add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)

set(CANVASFALL_SHARE_DESTINATION ${CMAKE_INSTALL_DATADIR}/canvasfall)
set(canvasfall_data ${PROJECT_SOURCE_DIR}/data)

set(canvasfall_songs)
foreach(song RANGE 1 10)
  list(APPEND canvasfall_songs ${canvasfall_data}/${song}.mid)
endforeach()
install(FILES ${canvasfall_data}/default.jpg ${canvasfall_data}/preview.png ${canvasfall_songs}
  DESTINATION ${CANVASFALL_SHARE_DESTINATION})
install(DIRECTORY ${canvasfall_data}/pictures DESTINATION ${CANVASFALL_SHARE_DESTINATION})
install(FILES ${canvasfall_data}/SONGS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/canvasfall)

# XScreenSaver's settings dialog reads one option description per program from here.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/canvasfall.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# The manual page carries the version and is installed compressed, as Debian expects.
configure_file(${PROJECT_SOURCE_DIR}/packaging/canvasfall.1 ${PROJECT_BINARY_DIR}/packaging/canvasfall.1 @ONLY)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/canvasfall.1.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_BINARY_DIR}/packaging/canvasfall.1
            > ${PROJECT_BINARY_DIR}/packaging/canvasfall.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/canvasfall.1
    COMMENT "Compressing the manual page")
  add_custom_target(canvasfall-manual ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/canvasfall.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/canvasfall.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${PROJECT_BINARY_DIR}/packaging/canvasfall.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
set(CPACK_PACKAGE_CONTACT "Canvasfall maintainers <maintainers@users.noreply.c-seed-8a28becb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screensaver that paints your own pictures region by region")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "screensaver that paints your own pictures region by region
 Canvasfall shows your pictures one after another. Each one is cleared and
 painted again from seeds in a random order: patches of pixels of similar
 brightness spread out wave by wave, in one of five colour techniques.
 Up to ten MIDI songs play meanwhile, and a clock line can be shown.
 .
 It runs standalone (canvasfall /s), or under XScreenSaver with the
 option description it installs; canvasfall /c opens its settings dialog.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# What is loaded at run time without being linked (the Qt platform plugins, a General MIDI
# SoundFont) must be named by hand. The linked libraries are found by dpkg-shlibdeps, with the
# versions the programs need (libc6, libstdc++6 and ALSA included); only where it is missing
# are they named by hand too.
set(canvasfall_runtime_depends "qt6-qpa-plugins, timgm6mb-soundfont | fluid-soundfont-gm")
# Without it a Wayland session has no platform plugin and every mode aborts.
string(APPEND canvasfall_runtime_depends ", qt6-wayland")
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${canvasfall_runtime_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, libfluidsynth3, libx11-6, ${canvasfall_runtime_depends}")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
include(CPack)
