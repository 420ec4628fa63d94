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
set(KV_MAINTAINER "KVMapMaker maintainers <maintainers@users.noreply.c-seed-ed6c0da2.example>")
set(KV_PROGRAMS kvmapmaker walkgrid kvmap ptbtool datagen)
set(KV_GENERATED ${CMAKE_BINARY_DIR}/share)
configure_file(${KV_SHARE}/kvmapmaker.desktop.in ${KV_GENERATED}/${KV_APP_ID}.desktop @ONLY)
configure_file(${KV_SHARE}/metainfo/kvmapmaker.metainfo.xml.in
               ${KV_GENERATED}/${KV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KV_GENERATED}/${KV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KV_SHARE}/kvmapmaker.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KV_SHARE}/kvmapmaker-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kvmapmaker.xml)
install(FILES ${KV_GENERATED}/${KV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Made at build time: PNG icons from the SVG (menus and docks that take no SVG), manual pages
# from each program's --help, and the package's compressed changelog.
find_program(KV_RSVG rsvg-convert)
find_program(KV_HELP2MAN help2man)
find_program(KV_GZIP gzip REQUIRED)
set(generated_files)
if(KV_RSVG)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${KV_GENERATED}/icons/${size}x${size}/kvmapmaker.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_GENERATED}/icons/${size}x${size}
      COMMAND ${KV_RSVG} -w ${size} -h ${size} -o ${png} ${KV_SHARE}/kvmapmaker.svg
      DEPENDS ${KV_SHARE}/kvmapmaker.svg VERBATIM)
    list(APPEND generated_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found (librsvg2-bin): no PNG icons are installed")
endif()
set(KV_MAN_NAMES
  "kvmapmaker=map editor for an isometric role-playing game"
  "walkgrid=write the walk grid of a map"
  "kvmap=inspect, check, render and convert maps"
  "ptbtool=list, extract and import picture tables"
  "datagen=generate the demo data tree")
if(KV_HELP2MAN)
  foreach(entry ${KV_MAN_NAMES})
    string(REGEX REPLACE "=.*" "" program "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" summary "${entry}")
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${KV_GENERATED}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_GENERATED}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${KV_HELP2MAN} --no-info --no-discard-stderr --section=1
              --version-string=${PROJECT_VERSION} --name=${summary} --output=${page}
              $<TARGET_FILE:${program}>
      COMMAND ${KV_GZIP} -9nf ${page}
      DEPENDS ${program} VERBATIM)
    list(APPEND generated_files ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(STATUS "help2man not found: no manual pages are installed")
endif()
add_custom_command(OUTPUT ${KV_GENERATED}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_GENERATED}
  COMMAND ${KV_GZIP} -9nc ${KV_SHARE}/debian/changelog > ${KV_GENERATED}/changelog.gz
  DEPENDS ${KV_SHARE}/debian/changelog)
list(APPEND generated_files ${KV_GENERATED}/changelog.gz)
add_custom_target(kv_generated_share ALL DEPENDS ${generated_files})
install(FILES ${KV_GENERATED}/changelog.gz ${KV_SHARE}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvmapmaker)

# A Debian package: scripts/package.sh runs cpack; the dependencies come from the shared
# libraries the programs link, under Debian's package names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvmapmaker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Map editor for an isometric role-playing game")
# Debian wants description lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop map editor: paint maps with tiles, place links, monster,\ntreasure and NPC sources, check and render maps. Includes the walk-grid,\nmap and picture-table tools and a generator for a demo data tree.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, so no library names them: the fonts of the demo data tree, the Qt
# platform plugins that open a window and the SVG plugins that draw the window icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins, libqt6svg6")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kvmapmaker)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
