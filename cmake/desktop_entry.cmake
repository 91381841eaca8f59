# Run by `cmake --install` (see install.cmake): writes the desktop entry, naming the program where this install puts it.
foreach(folder BINDIR DATADIR)
  set(path "${AIRPORT_${folder}}")
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${CMAKE_INSTALL_PREFIX}/${path}")
  endif()
  set(${folder} "${path}")
endforeach()

# Quoted, as the entry's rules ask of a path with a space in it; the few characters that would need escapes as well
# are refused rather than written wrong.
if(BINDIR MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "a desktop entry cannot name a program in ${BINDIR}")
endif()
set(AIRPORT_PROGRAM "\"${BINDIR}/airport\"")
configure_file("${AIRPORT_ENTRY}" "${AIRPORT_SCRATCH}/airport.desktop" @ONLY)
file(INSTALL "${AIRPORT_SCRATCH}/airport.desktop" DESTINATION "${DATADIR}/applications")
