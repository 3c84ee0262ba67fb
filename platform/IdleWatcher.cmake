# The idle watcher ("canvasfall --idle"): its rules without window-system code, and the idle
# sources of X11, Wayland and GNOME with the session bus's screensaver service.

add_library(canvasfall_idle_rules STATIC
  ${PROJECT_SOURCE_DIR}/startup/IdleRule.cpp
  ${PROJECT_SOURCE_DIR}/startup/InhibitorList.cpp)
target_include_directories(canvasfall_idle_rules PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(canvasfall_idle_rules PUBLIC Qt6::Core)
canvasfall_target(canvasfall_idle_rules)

find_package(Qt6 REQUIRED COMPONENTS DBus)
find_package(PlasmaWaylandProtocols REQUIRED)
pkg_check_modules(Xext REQUIRED IMPORTED_TARGET xext)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found (Debian package wayland-protocols)")
endif()
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# The client side of the two idle protocols, generated from the files the distribution ships.
set(canvasfall_protocol_dir ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
set(canvasfall_protocol_sources)
foreach(protocol
    ${WAYLAND_PROTOCOLS_DIR}/staging/ext-idle-notify/ext-idle-notify-v1.xml
    ${PLASMA_WAYLAND_PROTOCOLS_DIR}/idle.xml)
  get_filename_component(name ${protocol} NAME_WE)
  add_custom_command(
    OUTPUT ${canvasfall_protocol_dir}/${name}-client-protocol.h ${canvasfall_protocol_dir}/${name}-protocol.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${canvasfall_protocol_dir}
    COMMAND ${WAYLAND_SCANNER} client-header ${protocol} ${canvasfall_protocol_dir}/${name}-client-protocol.h
    COMMAND ${WAYLAND_SCANNER} private-code ${protocol} ${canvasfall_protocol_dir}/${name}-protocol.c
    DEPENDS ${protocol}
    COMMENT "Generating the Wayland protocol ${name}")
  list(APPEND canvasfall_protocol_sources
    ${canvasfall_protocol_dir}/${name}-client-protocol.h ${canvasfall_protocol_dir}/${name}-protocol.c)
endforeach()

# Generated code is not held to the project's warnings.
add_library(canvasfall_wayland_protocols STATIC ${canvasfall_protocol_sources})
target_include_directories(canvasfall_wayland_protocols PUBLIC ${canvasfall_protocol_dir})
target_link_libraries(canvasfall_wayland_protocols PUBLIC PkgConfig::WaylandClient)

add_library(canvasfall_idle STATIC
  ${PROJECT_SOURCE_DIR}/platform/IdleMonitor.cpp
  ${PROJECT_SOURCE_DIR}/platform/MutterIdleMonitor.cpp
  ${PROJECT_SOURCE_DIR}/platform/ScreenSaverService.cpp
  ${PROJECT_SOURCE_DIR}/platform/WaylandIdleMonitor.cpp
  ${PROJECT_SOURCE_DIR}/platform/X11IdleMonitor.cpp
  ${PROJECT_SOURCE_DIR}/startup/IdleMode.cpp
  ${PROJECT_SOURCE_DIR}/startup/SettingsFileWatch.cpp)
set_target_properties(canvasfall_idle PROPERTIES AUTOMOC ON)
target_link_libraries(canvasfall_idle
  PUBLIC canvasfall_idle_rules canvasfall_process canvasfall_startup canvasfall_store Qt6::Core
    Qt6::DBus
  PRIVATE canvasfall_wayland_protocols PkgConfig::X11 PkgConfig::Xext)
canvasfall_target(canvasfall_idle)

# The systemd user unit that the dialog enables and starts ("systemctl --user enable --now").
configure_file(${PROJECT_SOURCE_DIR}/packaging/canvasfall-idle.service.in
  ${PROJECT_BINARY_DIR}/packaging/canvasfall-idle.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/canvasfall-idle.service
  DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/user)
