# Cross-builds the Windows programs on Debian with MinGW-w64 for 64-bit Windows:
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake
# The posix flavour of the compiler is the one whose libstdc++ has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CANVASFALL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CANVASFALL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CANVASFALL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CANVASFALL_MINGW_TRIPLET}-windres)

# Headers and libraries come from the cross compiler's own tree, never from the build machine's;
# programs such as Wine come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CANVASFALL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is one file that a bare Windows runs: libstdc++, libgcc and winpthreads are
# linked in rather than shipped as DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
