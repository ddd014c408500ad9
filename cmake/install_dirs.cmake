# Where an install puts the programs and their data: as Debian keeps games,
# the programs in games/ and their data in share/games/; the menu entry, the
# icons, the manual pages and the documents where GNUInstallDirs says.
include(GNUInstallDirs)
set(VELOKIN_INSTALL_PROGRAMDIR games)
set(VELOKIN_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/games/velokin)
