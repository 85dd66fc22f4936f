# Installs the program with its desktop integration files into a Unix-like prefix (cmake
# --install); the Debian package (debian/) is built from this installation.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/metainfo.cmake)

install(TARGETS belmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  set(belmira_resources ${PROJECT_SOURCE_DIR}/resources)
  set(BELMIRA_ICON_SIZES 256 128 96 64 48 32 24 16)

  install(FILES ${belmira_resources}/org.example.Belmira.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(belmira_metainfo ${PROJECT_BINARY_DIR}/org.example.Belmira.metainfo.xml)
  belmira_configure_metainfo(${belmira_resources}/org.example.Belmira.metainfo.xml.in
                             ${belmira_metainfo} "${BELMIRA_HOMEPAGE}" "${BELMIRA_SCREENSHOT_URL}")
  install(FILES ${belmira_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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

  if(BELMIRA_BUILD_TESTS)
    add_test(NAME install_layout
             COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh
                     ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
                     ${BELMIRA_ICON_SIZES})
    add_test(NAME metainfo_addresses
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                     -DWORK_DIR=${PROJECT_BINARY_DIR}/tests -P
                     ${PROJECT_SOURCE_DIR}/tests/install/check_metainfo.cmake)
    set_tests_properties(install_layout PROPERTIES TIMEOUT 120 LABELS package)
    set_tests_properties(metainfo_addresses PROPERTIES TIMEOUT 30 LABELS package)
  endif()
endif()
