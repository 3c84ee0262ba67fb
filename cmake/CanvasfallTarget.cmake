# Warnings and sanitizers shared by every target of the project.
function(canvasfall_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CANVASFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Debian's hardening: the linker's tables read-only once loaded, and checked copies of the C
# library's string and memory functions where the compiler can size their buffers. The checks
# need optimisation, so not in Debug builds, and would hide calls from AddressSanitizer.
# Both are ELF's and glibc's: MinGW's linker has no -z, and its checked copies need a library
# of their own.
if(NOT WIN32)
  add_link_options(-Wl,-z,relro,-z,now)
  if(NOT CANVASFALL_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
endif()

if(CANVASFALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for libFuzzer's coverage; only the fuzz targets
# themselves link libFuzzer's main.
if(CANVASFALL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CANVASFALL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A test that needs a display gets Qt's offscreen platform, so it runs on machines without one.
function(canvasfall_gui_test target)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
