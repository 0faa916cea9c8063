# The Debian packages, made by CPack (scripts/package configures it): everything under /usr,
# the binary in /usr/games as Debian games have it, the libraries found by dpkg-shlibdeps.
#   soshojin_VERSION_amd64.deb     the binary, desktop entry, metainfo, icons, man page
#   soshojin-data_VERSION_all.deb  /usr/share/soshojin, the same on every architecture
# Each carries the copyright file and the changelog in /usr/share/doc/PACKAGE, and the man
# page is compressed, as Debian policy asks; a plain `cmake --install` leaves these out.
set(debian_doc_files ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
find_program(SOSHOJIN_GZIP gzip)
if(SOSHOJIN_GZIP)
  # The changelog's newest entry is the version being built.
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "desktop/changelog starts with '${newest}': write an entry for version ${PROJECT_VERSION} on top")
  endif()
  # -n keeps the files' names and times out, so the packages come out the same on every build.
  set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  set(man_page_gz ${CMAKE_CURRENT_BINARY_DIR}/soshojin.6.gz)
  add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${SOSHOJIN_GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
  add_custom_command(OUTPUT ${man_page_gz}
    COMMAND ${SOSHOJIN_GZIP} -9n -c ${man_page} > ${man_page_gz}
    DEPENDS ${man_page})
  add_custom_target(debian_files ALL DEPENDS ${changelog_gz} ${man_page_gz})
  list(APPEND debian_doc_files ${changelog_gz})
  install(FILES ${man_page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game EXCLUDE_FROM_ALL)
endif()
install(FILES ${debian_doc_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME}
        COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${debian_doc_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME}-data
        COMPONENT data EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Soshojin developers <soshojin@users.noreply.github.com>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # soshojin_VERSION_amd64.deb, soshojin-data_VERSION_all.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOSHOJIN_HOMEPAGE})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_STRIP_FILES ON)

# The first line of each Description is the summary, the rest the text below it.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_DEBIAN_GAME_DESCRIPTION "vertically scrolling shoot-'em-up (蒼翔陣)
Fly a ship up a walled corridor, shoot the enemies the stage brings at
you, dodge their bullets and lasers, and destroy the boss at the end of
each of six stages. Played with the keyboard or a gamepad; keeps a table
of best scores.")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# The music's soundfont and the Japanese font are files the game finds at run time, not
# libraries: named here, with the data of this very version.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "${PROJECT_NAME}-data (= ${PROJECT_VERSION}), fluid-soundfont-gm | timgm6mb-soundfont, fonts-noto-cjk, fontconfig")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME ${PROJECT_NAME}-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_DESCRIPTION "vertically scrolling shoot-'em-up (蒼翔陣) - game data
The pictures, sounds, music, stages and the title's demo of the
shoot-'em-up soshojin, made from the game's own readable sources. The
game itself is in the package soshojin.")
include(CPack)
