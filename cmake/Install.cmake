# What `cmake --install` lays out and `cpack -G DEB` packs: the programs in
# bin/, their read-only files in share/zircon-5x69 (found there from the
# program's folder), the desktop entry, icons, metainfo and file types, the
# manual pages made from the programs' own --help, the shell completion, and
# the catalogue server's service. Two packages: zircon-5x69 (the window, the
# command-line program and their data) and zircon-catalogue (the server and
# the publisher's signing tool).
include(GNUInstallDirs)

set(ZIRCON_APP_ID "org.zircon5x69.Zircon5x69")
set(ZIRCON_HOMEPAGE "https://zircon5x69.example.org" CACHE STRING "the project's home page (metainfo, package)")
set(ZIRCON_SHARE "${CMAKE_INSTALL_DATADIR}/zircon-5x69")
set(ZIRCON_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/data/desktop")

# The programs.
if(TARGET Zircon_5x69)
  install(TARGETS Zircon_5x69 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
endif()
install(TARGETS zircon-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
install(TARGETS zircon-catalogue zircon-sign RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT catalogue)

# Language modules, help pages and the sample archive offered on first start.
install(FILES "${ZIRCON_ENU_MODULE}" DESTINATION "${ZIRCON_SHARE}/lang" COMPONENT app)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/help/" DESTINATION "${ZIRCON_SHARE}/help" COMPONENT app)
install(FILES "${PROJECT_SOURCE_DIR}/data/Zircon_5x69.ldr" DESTINATION "${ZIRCON_SHARE}" COMPONENT app)

# Desktop integration.
configure_file("${ZIRCON_DESKTOP_DIR}/${ZIRCON_APP_ID}.metainfo.xml.in"
  "${PROJECT_BINARY_DIR}/data/${ZIRCON_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${ZIRCON_DESKTOP_DIR}/${ZIRCON_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT app)
install(FILES "${PROJECT_BINARY_DIR}/data/${ZIRCON_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT app)
install(FILES "${ZIRCON_DESKTOP_DIR}/zircon-5x69.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" COMPONENT app)
set(ZIRCON_ICON_SIZES 16 22 24 32 48 64 128 256)
string(REPLACE ";" "," ZIRCON_ICON_SIZES_TEXT "${ZIRCON_ICON_SIZES}")
foreach(size ${ZIRCON_ICON_SIZES})
  install(FILES "${ZIRCON_DESKTOP_DIR}/icons/${ZIRCON_APP_ID}-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME "${ZIRCON_APP_ID}.png" COMPONENT app)
endforeach()
install(FILES "${ZIRCON_DESKTOP_DIR}/icons/${ZIRCON_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT app)

# Shell completion.
install(FILES "${PROJECT_SOURCE_DIR}/data/completion/zircon-cli"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" COMPONENT app)

# Manual pages: written by help2man from what each program's --help prints,
# so the page and the help never differ.
find_program(ZIRCON_HELP2MAN help2man REQUIRED)
set(ZIRCON_MAN_DIR "${PROJECT_BINARY_DIR}/man")
set(ZIRCON_MAN_PAGES)
function(zircon_man_page target component description help)
  set(page "${ZIRCON_MAN_DIR}/${target}.1")
  add_custom_command(OUTPUT "${page}" "${page}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ZIRCON_MAN_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ZIRCON_DATA_DIR=${ZIRCON_MAN_DIR}/data
      "${ZIRCON_HELP2MAN}" --no-info --no-discard-stderr --section=1 "--help-option=${help}"
      "--version-string=${PROJECT_VERSION}" "--name=${description}"
      "--source=Zircon 5x69 ${PROJECT_VERSION}" --output=${page} "$<TARGET_FILE:${target}>"
    COMMAND gzip -n -9 -f -k "${page}"
    DEPENDS ${target}
    COMMENT "Writing the manual page of ${target}")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
  set(ZIRCON_MAN_PAGES ${ZIRCON_MAN_PAGES} "${page}.gz" PARENT_SCOPE)
endfunction()
# zircon-cli's page holds every command's own help ("help --all").
zircon_man_page(zircon-cli app "the Zircon 5x69 lottery analyser without a window" "help --all")
zircon_man_page(zircon-catalogue catalogue "the Zircon 5x69 script and systems catalogue server" "--help")
zircon_man_page(zircon-sign catalogue "sign Zircon 5x69 update descriptions and packages" "--help")
add_custom_target(zircon_man_pages ALL DEPENDS ${ZIRCON_MAN_PAGES})

# The catalogue service: its unit, the settings file the operator edits, and
# the package scripts that make its system user.
install(FILES "${PROJECT_SOURCE_DIR}/data/service/zircon-catalogue.service"
  DESTINATION "lib/systemd/system" COMPONENT catalogue)
install(FILES "${PROJECT_SOURCE_DIR}/data/service/zircon-catalogue.conf"
  DESTINATION "/etc/zircon-catalogue" COMPONENT catalogue)

# The Debian packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "zircon-5x69")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Zircon 5x69")
set(CPACK_PACKAGE_CONTACT "Zircon 5x69 maintainers <maintainers@zircon5x69.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics analyser of the Zircon 5 of 69 lottery")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZIRCON_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app catalogue)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_APP_PACKAGE_NAME "zircon-5x69")
set(CPACK_DEBIAN_APP_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_APP_DESCRIPTION "statistics analyser of the Zircon 5 of 69 lottery
 Keeps the archive of Zircon draws, computes statistics over a window of
 draws, narrows the combinations by the values chosen, stakes them and checks
 the stakes. The window (Zircon_5x69), the command-line program (zircon-cli),
 the language modules, the help pages and a sample draw archive.")
set(CPACK_DEBIAN_CATALOGUE_PACKAGE_NAME "zircon-catalogue")
set(CPACK_DEBIAN_CATALOGUE_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_CATALOGUE_DESCRIPTION "script and systems catalogue server of Zircon 5x69
 The catalogue a club runs for its Zircon 5x69 users: scripts, number systems
 and update files over HTTPS, as a systemd service with its own user. Also
 zircon-sign, which signs update descriptions and packages.")
set(CPACK_DEBIAN_CATALOGUE_PACKAGE_DEPENDS "adduser")
configure_file("${PROJECT_SOURCE_DIR}/data/service/postinst" "${PROJECT_BINARY_DIR}/deb/catalogue/postinst" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/data/service/postrm" "${PROJECT_BINARY_DIR}/deb/catalogue/postrm" @ONLY)
file(WRITE "${PROJECT_BINARY_DIR}/deb/catalogue/conffiles" "/etc/zircon-catalogue/zircon-catalogue.conf\n")
set(CPACK_DEBIAN_CATALOGUE_PACKAGE_CONTROL_EXTRA
  "${PROJECT_BINARY_DIR}/deb/catalogue/postinst;${PROJECT_BINARY_DIR}/deb/catalogue/postrm;${PROJECT_BINARY_DIR}/deb/catalogue/conffiles")
set(CPACK_DEBIAN_CATALOGUE_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")
include(CPack)
