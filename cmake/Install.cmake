# `make install` and `make package`: the program, its content, a desktop entry, icons drawn
# by the game's own art code, and the documents.
include(GNUInstallDirs)

# Installing needs only the program and its icons, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(GOBBLE_ICON_SIZES 64 128 256 512)
set(icon_files)
foreach(size IN LISTS GOBBLE_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/gobble-galaxy.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    # cairo and fontconfig keep caches for the process's life; not leaks of ours.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gobble> icon ${size} ${icon}
    DEPENDS gobble
    COMMENT "Drawing the ${size} px icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

install(TARGETS gobble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gobble-galaxy/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gobble-galaxy.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gobble-galaxy)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gobble-galaxy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual arcade game: eat the smaller aliens, dodge the bigger ones")
set(CPACK_PACKAGE_CONTACT "Gobble Galaxy developers <developers@gobble-galaxy.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries (SDL2 and its ttf/image/mixer, cairo, Box2D, fontconfig, ...) are read
# off the binary; the fonts it looks up at run time are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-dejavu-core")
include(CPack)
