# The Debian package, made by CPack (scripts/package configures it): everything under /usr,
# the binary in /usr/games as Debian games have it, the libraries found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Soshojin developers <soshojin@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling shoot-'em-up (蒼翔陣)")
# The summary is the first line of the control file's Description; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Fly a ship up a walled corridor, shoot the enemies the stage brings at\n\
you, dodge their bullets and lasers, and destroy the boss at the end of\n\
each of six stages. Played with the keyboard or a gamepad; keeps a table\n\
of best scores.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # soshojin_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOSHOJIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The music's soundfont and the Japanese font are files the game finds at run time, not
# libraries: named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, fonts-noto-cjk, fontconfig")
set(CPACK_STRIP_FILES ON)
include(CPack)
