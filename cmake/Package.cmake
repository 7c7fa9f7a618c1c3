# The two Debian packages, made by CPack from the install components of cmake/Install.cmake:
#   pictureplay         the game (component "game")
#   pictureplay-server  the game server as a systemd service (component "server")
# `cpack --config build/default/CPackConfig.cmake` after a build; scripts/package.sh does both.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictureplay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PP_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_COMPONENTS_GROUPING IGNORE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pictureplay.example.org/)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from what the executables link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME pictureplay)
# Section "games" asks for /usr/games, and the game installs to bin/ like any program.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION education)
# The fonts are read from the system's font folder; links open in the desktop's browser.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_COMPONENT_GAME_DESCRIPTION "picture game for young children: colouring and jigsaw puzzles
Children colour twelve pictures with the paint can, pens, crayons, chalk
and stamps, and put pictures together again as puzzles of 12, 24 or 48 real
jigsaw pieces, their own coloured pictures among them. Nothing in the game
needs reading to play; links, sharing and ads wait behind a question for a
grown-up.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME pictureplay-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game server of the PicturePlay picture game
The scoreboard (player numbers, levels, points and the best players), the
list of other apps and the house ads that the game asks for, over HTTP. It
runs as the systemd service pictureplay-server under its own system user,
with its configuration in /etc/pictureplay and its scores in an SQLite file
under /var/lib/pictureplay, or in a PostgreSQL database shared by several
servers.")
set(pp_debian ${PP_DEPLOY_DIR}/debian)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${pp_debian}/postinst ${pp_debian}/prerm ${pp_debian}/postrm ${pp_debian}/conffiles)

include(CPack)
