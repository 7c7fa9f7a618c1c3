# Run by `cmake --install` for the server component: writes the server's systemd units and its
# configuration for the prefix installed to. A /usr install (the Debian package) puts them where
# the system reads them, /lib/systemd/system and /etc/pictureplay; any other prefix keeps them
# under itself (PREFIX/lib/systemd/system, PREFIX/etc/pictureplay).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(pp_unit_dir /lib/systemd/system)
  set(PP_CONFIG_DIR /etc/pictureplay)
else()
  set(pp_unit_dir ${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
  set(PP_CONFIG_DIR ${CMAKE_INSTALL_PREFIX}/etc/pictureplay)
endif()
set(PP_BIN_DIR ${CMAKE_INSTALL_PREFIX}/${PP_BIN_SUBDIR})
set(PP_DATA_DIR ${CMAKE_INSTALL_PREFIX}/share/pictureplay-server)

foreach(pair
    "pictureplay-server.service.in=${pp_unit_dir}/pictureplay-server.service"
    "pictureplay-server@.service.in=${pp_unit_dir}/pictureplay-server@.service"
    "pictureplay-server.conf.in=${PP_CONFIG_DIR}/server.conf")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  set(target "$ENV{DESTDIR}${target}")
  message(STATUS "Installing: ${target}")
  configure_file(${PP_DEPLOY_DIR}/${source} ${target} @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${target})
endforeach()
