# Installing duelboard as a desktop application, and its Debian package.
include(GNUInstallDirs)

set(DUELBOARD_APP_ID "org.duelboard.Duelboard")

install(TARGETS duelboard-drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Everything the programs read at run time; the tools that make the assets
# and the demo script stay in the source tree.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/duelboard/assets
        PATTERN tools EXCLUDE PATTERN demo.drive EXCLUDE)

if(TARGET duelboard)
  install(TARGETS duelboard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The icon in the sizes desktops ask for, drawn by the window's own code.
  add_executable(make_icons assets/tools/make_icons.cpp)
  target_link_libraries(make_icons PRIVATE duelboard_sdl_lib)
  set(DUELBOARD_ICON_SIZES 16 22 24 32 48 64 128 256 512)
  set(ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
  set(ICON_FILES)
  foreach(size ${DUELBOARD_ICON_SIZES})
    list(APPEND ICON_FILES "${ICON_DIR}/${size}x${size}/apps/${DUELBOARD_APP_ID}.png")
  endforeach()
  add_custom_command(OUTPUT ${ICON_FILES}
    COMMAND make_icons "${ICON_DIR}" ${DUELBOARD_APP_ID} ${DUELBOARD_ICON_SIZES}
    DEPENDS make_icons COMMENT "Drawing the desktop icons")
  add_custom_target(desktop_icons ALL DEPENDS ${ICON_FILES})
  install(DIRECTORY "${ICON_DIR}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  configure_file(packaging/${DUELBOARD_APP_ID}.metainfo.xml
                 "${CMAKE_BINARY_DIR}/${DUELBOARD_APP_ID}.metainfo.xml" @ONLY)
  install(FILES packaging/${DUELBOARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${CMAKE_BINARY_DIR}/${DUELBOARD_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# `cpack -G DEB` in a build folder makes build/.../duelboard_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME "duelboard")
set(CPACK_PACKAGE_VENDOR "duelboard")
set(CPACK_PACKAGE_CONTACT "duelboard developers <dev@duelboard.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scorekeeper for a two-player card duel")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "duelboard")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from the linked binaries; the fonts the layout names are
# found at run time, so they are listed by hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Scorekeeper for a two-player card duel\n Life points from 8000 typed on entry pads, a numbered duel log, turn and\n phase, timers, win marks, calculators, coin toss, dice and counters.")
include(CPack)

if(DUELBOARD_TESTS AND TARGET duelboard)
  add_test(NAME InstallAndPackage
           COMMAND "${CMAKE_SOURCE_DIR}/tests/install/install_test.sh" "${CMAKE_BINARY_DIR}")
endif()
