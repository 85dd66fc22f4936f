# Installs the program with its desktop integration files into a Unix-like prefix, and has
# CPack build a Debian package from that installation (cpack -G DEB in the build folder).
include(GNUInstallDirs)

install(TARGETS belmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  set(belmira_resources ${PROJECT_SOURCE_DIR}/resources)
  set(BELMIRA_ICON_SIZES 256 128 96 64 48 32 24 16)

  install(FILES ${belmira_resources}/org.example.Belmira.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${belmira_resources}/org.example.Belmira.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS BELMIRA_ICON_SIZES)
    install(FILES ${belmira_resources}/icons/hicolor/${size}x${size}/apps/org.example.Belmira.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${belmira_resources}/icons/org.example.Belmira.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # The manual page and the change log go out compressed as Debian wants them: gzip -9n, with
  # no name or time stamp inside, so the same source gives the same bytes.
  find_program(BELMIRA_GZIP gzip REQUIRED)
  set(belmira_man_page ${PROJECT_BINARY_DIR}/belmira.1.gz)
  set(belmira_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${belmira_man_page}
    COMMAND ${BELMIRA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/belmira.1 > ${belmira_man_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/belmira.1 VERBATIM)
  add_custom_command(OUTPUT ${belmira_changelog}
    COMMAND ${BELMIRA_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/debian/changelog > ${belmira_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog VERBATIM)
  add_custom_target(belmira_documents ALL DEPENDS ${belmira_man_page} ${belmira_changelog})
  install(FILES ${belmira_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Debian's place for them is named after the package, in lower case.
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${belmira_changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/belmira)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME belmira)
  # CPack would take only the first three parts of the four-part version.
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "Belmira developers")
  set(CPACK_PACKAGE_CONTACT "Belmira developers <belmira@example.org>")
  set(CPACK_PACKAGE_HOMEPAGE_URL ${BELMIRA_HOMEPAGE})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
  # Debian wants the long description in lines under 80 characters.
  string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
         "Belmira gives pseudo-random whole numbers, from a range whose minimum and"
         "maximum are both included, or with a number of digits from one to nine. It"
         "shows each number in a large box whose font can be chosen, and saves lists of"
         "up to 999 numbers as plain text files.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The libraries come from the binary; Qt loads its platform plugins at run time, so no
  # library dependency names them, and without one no window can open. Liberation Sans stands
  # in for the window's Tahoma and keeps its layout: its second version is fonts-liberation
  # from Debian 13 on, fonts-liberation2 on Debian 12.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation (>= 1:2) | fonts-liberation2")
  # The window's link is opened through xdg-open.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
  include(CPack)

  if(BELMIRA_BUILD_TESTS)
    add_test(NAME install_layout
             COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh
                     ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
                     ${BELMIRA_ICON_SIZES})
    add_test(NAME debian_package
             COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_deb.sh
                     ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR})
    set_tests_properties(install_layout debian_package PROPERTIES TIMEOUT 120)
  endif()
endif()
