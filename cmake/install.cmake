# What `cmake --install` puts in place: the program, its pictures and sounds in the data folder, and the desktop's
# entry and icon. The program finds its assets from its own place, so any prefix works and the game runs from any
# folder; the entry names the program by the prefix that the install is given.
include(GNUInstallDirs)

if(TARGET airport)
  install(TARGETS airport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Without the asset build's ledger and scratch folders, which start with a dot.
  install(DIRECTORY ${AIRPORT_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/airport/assets
          PATTERN ".*" EXCLUDE)
  install(FILES ${AIRPORT_ASSETS}/airport_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
          RENAME airport.png)
  # The licences of the fonts, the sound font and the voice that the assets are made from, as Debian ships them.
  foreach(package fonts-quicksand fonts-comic-neue musescore-general-soundfont-small flite)
    if(EXISTS /usr/share/doc/${package}/copyright)
      install(FILES /usr/share/doc/${package}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}/licences RENAME ${package})
    endif()
  endforeach()
  # The entry is written at install time, when the prefix is known.
  install(CODE "
    set(AIRPORT_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(AIRPORT_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(AIRPORT_ENTRY \"${PROJECT_SOURCE_DIR}/src/platform/desktop/airport.desktop.in\")
    set(AIRPORT_SCRATCH \"${CMAKE_BINARY_DIR}\")")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)
endif()
