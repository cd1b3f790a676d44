# Installation layout and the .tar.gz package:
#   bin/koikoi, bin/koikoi-sim
#   share/koikoi/assets/...            (found by the game as ../share/koikoi/assets from bin/)
#   share/applications/koikoi.desktop, share/icons/hicolor/<size>/apps/koikoi.png
include(GNUInstallDirs)

foreach(exe koikoi koikoi-sim)
  if(TARGET ${exe})
    install(TARGETS ${exe} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/koikoi/assets
  PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/koikoi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi_512.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME koikoi.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon/koikoi.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME koikoi)
set(CPACK_PACKAGE_VENDOR "koikoi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hanafuda Koi-Koi against the computer")
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME "koikoi-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
include(CPack)
