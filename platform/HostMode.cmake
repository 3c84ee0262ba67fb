# Running for a screensaver host: its option forms, the preview in its window, painting in a
# window it owns, and ending on its SIGTERM.

# The command line: the host's forms, the switch and the options that stand in for stored
# settings. No window code.
add_library(canvasfall_host_arguments STATIC
  ${PROJECT_SOURCE_DIR}/startup/CommandLine.cpp
  ${PROJECT_SOURCE_DIR}/startup/PasswordMode.cpp
  ${PROJECT_SOURCE_DIR}/startup/SettingsOverrides.cpp)
target_include_directories(canvasfall_host_arguments PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(canvasfall_host_arguments PUBLIC canvasfall_startup canvasfall_store Qt6::Core)
target_compile_definitions(canvasfall_host_arguments PRIVATE CANVASFALL_VERSION="${PROJECT_VERSION}")
canvasfall_target(canvasfall_host_arguments)

# The window-system side: the host's window, embedding in it, the preview, SIGTERM, music election.
add_library(canvasfall_host STATIC
  ${PROJECT_SOURCE_DIR}/platform/HostEmbedding.cpp
  ${PROJECT_SOURCE_DIR}/platform/HostWindowWatcher.cpp
  ${PROJECT_SOURCE_DIR}/platform/MusicElection.cpp
  ${PROJECT_SOURCE_DIR}/platform/SettingsPreview.cpp
  ${PROJECT_SOURCE_DIR}/platform/X11HostWindow.cpp
  ${PROJECT_SOURCE_DIR}/startup/HostMode.cpp
  ${PROJECT_SOURCE_DIR}/startup/PreviewForm.cpp
  ${PROJECT_SOURCE_DIR}/startup/PreviewMode.cpp)
set_target_properties(canvasfall_host PROPERTIES AUTOMOC ON)
target_link_libraries(canvasfall_host
  PUBLIC canvasfall_host_arguments canvasfall_platform canvasfall_screensaver canvasfall_startup
    Qt6::Widgets
  PRIVATE PkgConfig::X11)
canvasfall_target(canvasfall_host)
