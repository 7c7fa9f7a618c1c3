# What `cmake --install` puts where, in two components that become the two Debian packages
# (cmake/Package.cmake):
#   game    bin/pictureplay, the assets in share/pictureplay (the game finds them from its own
#           folder as ../share/pictureplay), the menu entry, the icons, the AppStream data and
#           the manual page
#   server  bin/pictureplay-server, its content in share/pictureplay-server, its systemd units,
#           its configuration and its manual page
# The build folder runs as it is; nothing here is needed to play or test from it.
include(GNUInstallDirs)

set(PP_APP_ID org.example.pictureplay.PicturePlay)
set(PP_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(PP_DEPLOY_DIR ${CMAKE_SOURCE_DIR}/server/deploy)
set(PP_INSTALL_WORK ${CMAKE_BINARY_DIR}/install_work)
set(PP_MAINTAINER "PicturePlay developers <developers@pictureplay.example.org>")
set(pp_install_outputs)

# Manual pages and changelogs are installed compressed, without a name or time stamp inside, so
# the same sources give the same files.
function(pp_gzip source out)
  get_filename_component(folder ${out} DIRECTORY)
  string(REGEX REPLACE "\\.gz$" "" plain ${out})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
  set(pp_install_outputs ${pp_install_outputs} ${out} PARENT_SCOPE)
endfunction()

# The copyright and the changelog every Debian package carries in share/doc/PACKAGE.
function(pp_install_package_docs package component)
  set(PP_PACKAGE ${package})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${PP_INSTALL_WORK}/${package}/changelog @ONLY)
  pp_gzip(${PP_INSTALL_WORK}/${package}/changelog ${PP_INSTALL_WORK}/${package}/gz/changelog.gz)
  set(pp_install_outputs ${pp_install_outputs} PARENT_SCOPE)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${PP_INSTALL_WORK}/${package}/gz/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()

# --- the game ---------------------------------------------------------------------------------
install(TARGETS pictureplay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PP_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pictureplay COMPONENT game)
install(FILES ${PP_DESKTOP_DIR}/${PP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PP_DESKTOP_DIR}/${PP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The icon is the tool bar's paint can, at every size the hicolor theme lists for applications.
set(PP_ICON_SVG ${PP_ASSET_SOURCE}/tools/paint_can.svg)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${PP_INSTALL_WORK}/icons/${size}x${size}/${PP_APP_ID}.png)
  pp_render_svg(${PP_ICON_SVG} ${icon} SIZE ${size})
  list(APPEND pp_install_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${PP_ICON_SVG} RENAME ${PP_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)

pp_gzip(${PP_DESKTOP_DIR}/pictureplay.6 ${PP_INSTALL_WORK}/man/pictureplay.6.gz)
install(FILES ${PP_INSTALL_WORK}/man/pictureplay.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
pp_install_package_docs(pictureplay game)
install(FILES ${CMAKE_SOURCE_DIR}/config/pictureplay.conf
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pictureplay/examples COMPONENT game)

# --- the game server --------------------------------------------------------------------------
install(TARGETS pictureplay-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/server/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pictureplay-server/content
        COMPONENT server)
pp_gzip(${PP_DEPLOY_DIR}/pictureplay-server.8 ${PP_INSTALL_WORK}/man/pictureplay-server.8.gz)
install(FILES ${PP_INSTALL_WORK}/man/pictureplay-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
pp_install_package_docs(pictureplay-server server)
install(FILES ${PP_DEPLOY_DIR}/server.conf ${PP_DEPLOY_DIR}/nginx-site.conf
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pictureplay-server/examples COMPONENT server)
# The units and the configuration name the folders of the prefix being installed to, which is
# known only when installing (cmake --install --prefix, or the packages' /usr).
install(CODE "set(PP_DEPLOY_DIR \"${PP_DEPLOY_DIR}\")\nset(PP_BIN_SUBDIR \"${CMAKE_INSTALL_BINDIR}\")"
        COMPONENT server)
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallService.cmake COMPONENT server)

add_custom_target(pp_install_files ALL DEPENDS ${pp_install_outputs})
