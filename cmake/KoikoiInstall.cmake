# Installation layout and the .tar.gz package:
#   bin/koikoi, bin/koikoi-sim
#   share/koikoi/assets/...            (found by the game as ../share/koikoi/assets from bin/)
#   share/applications/koikoi.desktop, share/icons/hicolor/<size>/apps/koikoi.png
#   share/doc/koikoi/README.md, LICENSES.md (of the assets), runtime-packages.txt (the Debian
#   packages the installed game needs)
#
# With KOIKOI_SPLIT_DEBUG (the release preset) every build keeps the debug symbols of the programs in
# <build>/symbols/<program>.debug; the installed programs are stripped and point to that file by a
# GNU debug link. The symbols install on their own: `cmake --install <build> --component debug`
# puts them in bin/.debug/, where gdb looks for them.
include(GNUInstallDirs)

option(KOIKOI_SPLIT_DEBUG "Strip the installed programs and keep their debug symbols in separate files" OFF)

# Debian (12) packages of every shared library the installed programs load. scripts/package checks
# the built programs against this list.
set(KOIKOI_RUNTIME_PACKAGES
  libc6 libgcc-s1 libstdc++6
  libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0
  libssl3 libsqlite3-0 zlib1g)

set(KOIKOI_PROGRAMS)
foreach(exe koikoi koikoi-sim)
  if(TARGET ${exe})
    list(APPEND KOIKOI_PROGRAMS ${exe})
    install(TARGETS ${exe} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(KOIKOI_SPLIT_DEBUG AND KOIKOI_PROGRAMS)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "KOIKOI_SPLIT_DEBUG needs objcopy (binutils)")
  endif()
  set(_symbols_dir ${CMAKE_BINARY_DIR}/symbols)
  set(_symbol_files)
  foreach(exe IN LISTS KOIKOI_PROGRAMS)
    set(_debug ${_symbols_dir}/${exe}.debug)
    add_custom_command(OUTPUT ${_debug}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_symbols_dir}
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug --compress-debug-sections $<TARGET_FILE:${exe}> ${_debug}
      DEPENDS ${exe}
      COMMENT "Debug symbols of ${exe}"
      VERBATIM)
    list(APPEND _symbol_files ${_debug})
    # The installed copy loses its symbols and gets a link (name and checksum) to the .debug file.
    install(CODE "
      set(_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${exe}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-debug --strip-unneeded
                              \"--add-gnu-debuglink=${_debug}\" \"\${_installed}\"
                      RESULT_VARIABLE _result)
      if(NOT _result EQUAL 0)
        message(FATAL_ERROR \"stripping \${_installed} failed\")
      endif()
    ")
  endforeach()
  add_custom_target(koikoi_symbols ALL DEPENDS ${_symbol_files})
  install(FILES ${_symbol_files} DESTINATION ${CMAKE_INSTALL_BINDIR}/.debug COMPONENT debug EXCLUDE_FROM_ALL)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/koikoi/assets
  PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/koikoi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi_512.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME koikoi.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

string(REPLACE ";" "\n" _runtime_lines "${KOIKOI_RUNTIME_PACKAGES}")
file(WRITE ${CMAKE_BINARY_DIR}/runtime-packages.txt "${_runtime_lines}\n")
install(FILES ${CMAKE_BINARY_DIR}/runtime-packages.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/assets/LICENSES.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME koikoi)
set(CPACK_PACKAGE_VENDOR "koikoi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hanafuda Koi-Koi against the computer")
set(CPACK_PACKAGE_CONTACT "koikoi developers")
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME "koikoi-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
# The runtime packages as package metadata (used when a .deb is made with `cpack -G DEB`).
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${KOIKOI_RUNTIME_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "koikoi developers")
include(CPack)
