# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a configured build tree packs what `cmake --install` installs.
set(CPACK_PACKAGE_NAME wayloom)
set(CPACK_PACKAGE_VENDOR "Wayloom developers")
set(CPACK_PACKAGE_CONTACT "Wayloom developers <wayloom@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for TomTom itinerary (.itn) files")
# Lines kept short: the package's long description is shown as written.
set(CPACK_PACKAGE_DESCRIPTION "Wayloom edits the itinerary files of TomTom car navigation devices
in a table: names, coordinates in every common notation, destination,
waypoint and visited marks, undo. It checks and orders them and converts
them to and from GPX, KML, CSV/ASC/POI/TXT and Garmin GPI; wayloom-convert
does the conversions on the command line. The program speaks Spanish.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://wayloom.example.org")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Qt, ICU and C++ runtime libraries the executables link, found by dpkg-shlibdeps when present.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
# libcurl is loaded by the converter when it first asks a service, not linked: dpkg-shlibdeps does
# not see it, so it is named in either case.
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6svg6, libicu72, libcurl4")
endif()

# Qt's own dialogs (open, save, colours, fonts) speak Spanish only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
