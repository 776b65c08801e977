# What `cmake --install` puts where, and the Debian package made from it (`cpack -G DEB`,
# run by scripts/paket).  The package holds only files: no maintainer scripts, so installing,
# upgrading and removing never touch the shop's database and settings in the user's home.
include(GNUInstallDirs)

# The package carries the version the program reports (--version, update check).
file(STRINGS ${CMAKE_SOURCE_DIR}/src/core/surum.cpp _surum_satiri REGEX "SurumNo\\(\\)")
if(NOT _surum_satiri MATCHES "\"([0-9][0-9.]*)\"")
  message(FATAL_ERROR "Sürüm src/core/surum.cpp içinde bulunamadı")
endif()
set(KASAVERO_SURUM ${CMAKE_MATCH_1})
# The date of that version, for the changelog, the AppStream release and the manual page.
set(KASAVERO_PAKET_TARIHI 2026-12-13)
set(KASAVERO_PAKET_TARIHI_RFC "Sun, 13 Dec 2026 12:00:00 +0000")
set(KASAVERO_KIMLIK tr.kasavero.Kasavero)

set(_dist ${CMAKE_SOURCE_DIR}/dist)
set(_paket ${CMAKE_BINARY_DIR}/paket)
configure_file(${_dist}/man/kasavero.1 ${_paket}/kasavero.1 @ONLY)
configure_file(${_dist}/man/tr/kasavero.1 ${_paket}/tr/kasavero.1 @ONLY)
configure_file(${_dist}/changelog.in ${_paket}/changelog @ONLY)
configure_file(${_dist}/${KASAVERO_KIMLIK}.metainfo.xml ${_paket}/${KASAVERO_KIMLIK}.metainfo.xml @ONLY)

# Manual page and changelog compressed as Debian wants them: best compression, no timestamp.
set(_gz)
foreach(_f kasavero.1 tr/kasavero.1 changelog)
  add_custom_command(OUTPUT ${_paket}/${_f}.gz
    COMMAND gzip -9n -c ${_paket}/${_f} > ${_paket}/${_f}.gz
    DEPENDS ${_paket}/${_f})
  list(APPEND _gz ${_paket}/${_f}.gz)
endforeach()
add_custom_target(kasavero_paket_dosyalari ALL DEPENDS ${_gz})

install(TARGETS kasavero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_dist}/${KASAVERO_KIMLIK}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_paket}/${KASAVERO_KIMLIK}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_dist}/kasavero.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_n 16 22 24 32 48 64 128 256)
  install(FILES ${_dist}/simge/${_n}x${_n}/kasavero.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_n}x${_n}/apps)
endforeach()
install(FILES ${_paket}/kasavero.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_paket}/tr/kasavero.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man1)
install(FILES ${_dist}/copyright ${_paket}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kasavero)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasavero)
set(CPACK_PACKAGE_VERSION ${KASAVERO_SURUM})
set(CPACK_PACKAGE_VENDOR KASAVERO)
set(CPACK_PACKAGE_CONTACT "KASAVERO <dev@kasavero.tr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "order tracking and point of sale for a small service shop")
# The long description wrapped for an 80-column terminal, as dpkg shows it.
set(CPACK_PACKAGE_DESCRIPTION [=[
KASAVERO takes orders at the counter with touch-sized quick buttons, prints
their receipts and follows every order until it is paid and delivered. It
keeps the customers' current accounts with collections, payments and
statements, the shop's expenses, period reports and the end-of-day close.

The user interface is in Turkish. The data stays in one SQLite database
file in the user's home.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from dpkg-shlibdeps; besides them what Qt loads at run time (the SQLite driver,
# the touch input plugin, the on-screen keyboard and the QML modules it is built of) and the
# font the printed documents are laid out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-liberation, \
qt6-virtualkeyboard-plugin, qml6-module-qtqml-workerscript, qml6-module-qtquick-layouts, \
qml6-module-qtquick-window, qml6-module-qt-labs-folderlistmodel")
# Qt's own Turkish texts (standard dialog buttons), the Wayland platform plugin, and the
# PostgreSQL driver for tills that share a database server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, libqt6sql6-psql")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paket)
include(CPack)
