# Installation in the standard places of a Linux desktop, and the Debian
# package built from it by CPack (make package).
if(WIN32)
  return()  # the Windows programs are copied, not installed
endif()

include(GNUInstallDirs)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(app_id org.quenzar.Quenzar)

# quenzar-cli and its manual page, compressed as Debian keeps manual pages.
if(TARGET quenzar-cli)
  install(TARGETS quenzar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(cli_manual ${CMAKE_CURRENT_BINARY_DIR}/quenzar-cli.1.gz)
  add_custom_command(OUTPUT ${cli_manual}
    COMMAND gzip -9 -n -c ${packaging_dir}/quenzar-cli.1 > ${cli_manual}
    DEPENDS ${packaging_dir}/quenzar-cli.1 VERBATIM)
  add_custom_target(quenzar_cli_manual ALL DEPENDS ${cli_manual})
  install(FILES ${cli_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(NOT TARGET quenzar)
  return()  # no Linux window: no desktop files, no package
endif()

install(TARGETS quenzar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/qt/resources/quenzar.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${packaging_dir}/icons/quenzar-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quenzar.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenzar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "crystal frequencies and timer values for microcontroller timers")
set(CPACK_PACKAGE_DESCRIPTION
    "A small calculator for microcontrollers whose timer counts machine cycles of
12 oscillator clocks: which crystals and 8-bit timer values give an output
frequency inside a band, and which output frequencies one crystal gives.
quenzar-cli gives the same answers from a terminal, for scripts and for runs
too large for a window, and the timer value for a wanted output.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quenzar_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quenzar maintainers <maintainers@quenzar.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quenzar.invalid")
# The libraries the program links, found by dpkg-shlibdeps; and what it
# loads at run time without linking it: the X platform plugin, the SVG
# icon plugin, the toolkit's Chinese texts and a CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-noto-cjk")
include(CPack)
