# Installing Sleigh Run like a desktop game (`make install`) and packing it as a .deb
# (`make package`). The installed tree is relocatable: the program finds its content in
# ../share/sleigh-run/content beside itself.
include(GNUInstallDirs)

set(SLEIGH_APP_ID "io.github.sleighrun.SleighRun")  # the desktop entry's and AppStream's name
set(SLEIGH_SCREENSHOT_URL "" CACHE STRING
    "Where data/screenshots is published, for the AppStream metainfo (empty: no screenshots listed)")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

# The icon: drawn once as SVG, rendered at the sizes the menus ask for.
set(SLEIGH_ICON_SVG "${CMAKE_SOURCE_DIR}/data/icons/sleigh-run.svg")
set(SLEIGH_ICON_SIZES 48 128 256)
set(SLEIGH_DATA_FILES "")
foreach(size ${SLEIGH_ICON_SIZES})
  set(png "${CMAKE_BINARY_DIR}/data/icons/${size}x${size}/sleigh-run.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/data/icons/${size}x${size}"
    COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${SLEIGH_ICON_SVG}"
    DEPENDS "${SLEIGH_ICON_SVG}" VERBATIM)
  list(APPEND SLEIGH_DATA_FILES "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The man page, with this version, compressed as Debian ships them.
set(SLEIGH_MAN "${CMAKE_BINARY_DIR}/data/sleigh-run.6")
configure_file(data/sleigh-run.6.in "${SLEIGH_MAN}" @ONLY)
add_custom_command(OUTPUT "${SLEIGH_MAN}.gz"
  COMMAND "${GZIP}" -9 --no-name --keep --force "${SLEIGH_MAN}"
  DEPENDS "${SLEIGH_MAN}" VERBATIM)
list(APPEND SLEIGH_DATA_FILES "${SLEIGH_MAN}.gz")

set(SLEIGH_METAINFO "${CMAKE_BINARY_DIR}/data/${SLEIGH_APP_ID}.metainfo.xml")
set(SLEIGH_METAINFO_TEMPLATE "${CMAKE_SOURCE_DIR}/data/${SLEIGH_APP_ID}.metainfo.xml.in")
add_custom_command(OUTPUT "${SLEIGH_METAINFO}"
  COMMAND "${CMAKE_COMMAND}" -DTEMPLATE=${SLEIGH_METAINFO_TEMPLATE} -DOUTPUT=${SLEIGH_METAINFO}
          -DVERSION=${PROJECT_VERSION} -DSCREENSHOT_URL=${SLEIGH_SCREENSHOT_URL}
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteMetainfo.cmake"
  DEPENDS "${SLEIGH_METAINFO_TEMPLATE}" "${CMAKE_SOURCE_DIR}/cmake/WriteMetainfo.cmake" VERBATIM)
list(APPEND SLEIGH_DATA_FILES "${SLEIGH_METAINFO}")
add_custom_target(sleigh_data ALL DEPENDS ${SLEIGH_DATA_FILES})

install(TARGETS sleigh-run RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The test scenes stay behind: they are the engine tests' own.
install(DIRECTORY content/ DESTINATION "${CMAKE_INSTALL_DATADIR}/sleigh-run/content" PATTERN Test EXCLUDE)
install(FILES "data/${SLEIGH_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${SLEIGH_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${SLEIGH_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${SLEIGH_MAN}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES README.md DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sleigh-run")

# The install tests install into a throw-away folder and run the game from there.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    SLEIGH_BUILD_DIR="${CMAKE_BINARY_DIR}" SLEIGH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SLEIGH_CMAKE="${CMAKE_COMMAND}" SLEIGH_APP_ID="${SLEIGH_APP_ID}"
    SLEIGH_METAINFO_TEMPLATE="${SLEIGH_METAINFO_TEMPLATE}" SLEIGH_VERSION_STRING="${PROJECT_VERSION}")
  add_dependencies(test_install sleigh_data)
endif()

# `make package`: a .deb for Debian 12 and its kin. dpkg-shlibdeps lists the shared libraries the
# program links; the rest are what it opens at run time: the OpenGL drivers and the font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sleigh-run)
set(CPACK_PACKAGE_VENDOR "The Sleigh Run developers")
set(CPACK_PACKAGE_CONTACT "The Sleigh Run developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive Santa's sleigh through snowy levels and deliver the gifts")
set(CPACK_PACKAGE_DESCRIPTION "Sleigh Run is a casual 3D driving game: steer Santa's reindeer-drawn sleigh
along snowy roads against the countdown, pick up the gifts on the way and drive
into the drop spot. Five levels and a tutorial, by day or by night, and a
showroom of reindeer and sleighs to unlock with the gifts you collect.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
