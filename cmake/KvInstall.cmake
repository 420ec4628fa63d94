# Installs the editor and its tools like any desktop application: programs in bin/ (the
# editor starts walkgrid from its own folder), a menu entry, an icon and a file type for
# maps so a file manager opens them in the editor. Nothing installed refers to the source
# tree: the data tree is found or made at run time.
include(GNUInstallDirs)
# Installing and packaging build the installed programs only, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

foreach(program kvmapmaker walkgrid kvmap ptbtool datagen)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

set(KV_SHARE ${PROJECT_SOURCE_DIR}/share)
install(FILES ${KV_SHARE}/kvmapmaker.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KV_SHARE}/kvmapmaker.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KV_SHARE}/kvmapmaker-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kvmapmaker.xml)

# A Debian package: scripts/package.sh runs cpack; the dependencies come from the shared
# libraries the programs link, under Debian's package names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvmapmaker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KVMapMaker developers <kvmapmaker@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Map editor for an isometric role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop map editor: paint maps with tiles, place links, monster, treasure and NPC\nsources, check and render maps. Includes the walk-grid, map and picture-table tools\nand a generator for a demo data tree.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, so no library names them: the fonts of the demo data tree and
# the Qt platform plugins that open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kvmapmaker)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
