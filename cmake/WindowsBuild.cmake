# What the Windows build needs beside the cross compiler: GoogleTest built by that compiler, and
# Wine to run the tests it links.

# Debian's googletest package ships the sources; a Windows build of them is made here, once per
# build folder, with the project's own compiler and flags.
set(CANVASFALL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built for Windows with the cross compiler")
if(NOT EXISTS ${CANVASFALL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${CANVASFALL_GOOGLETEST_SOURCE} "
    "(Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main, as find_package(GTest) does on Linux,
# so the tests' CMake files serve both builds.
add_subdirectory(${CANVASFALL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# CTest runs every cross-built test program through Wine, in a prefix of the build folder's own
# (scripts/test-windows.sh removes it before each run, so every run starts from a new one).
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(CANVASFALL_WINE wine)
  if(CANVASFALL_WINE)
    set(CANVASFALL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/cmake/run-under-wine.sh ${CANVASFALL_WINE_PREFIX})
  else()
    message(WARNING "Canvasfall: wine was not found (Debian packages wine and wine64); "
      "the Windows tests build but cannot run here")
  endif()
endif()
