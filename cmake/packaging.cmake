# The Debian package: `cpack -G DEB` in a build folder (scripts/build-deb.sh does it all)
# makes pennaro_<version>_amd64.deb with everything `cmake --install` puts under /usr.
set(CPACK_PACKAGE_NAME pennaro)
set(CPACK_PACKAGE_VENDOR "The Pennaro developers")
set(CPACK_PACKAGE_CONTACT "The Pennaro developers <developers@pennaro.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal finance tracker that keeps its data in CSV files")
set(CPACK_PACKAGE_DESCRIPTION
    "Month by month, keep expense, income and net-worth items in categories of your own, \
savings goals, an emergency-fund log, bank accounts and standing transfer rules. A dashboard \
shows net worth, cash flow, breakdowns, allocation, goals and emergency-fund coverage. All data \
lives in nine CSV files in a folder you choose; Pennaro talks to no server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # pennaro_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pennaro.app)
# Library dependencies are computed by dpkg-shlibdeps from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What shlibdeps cannot see: the QML modules the interface imports at run time, the X11 and
# Wayland platform plugins and the colour emoji font of the empty states.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-layouts, qml6-module-qtquick-window, \
qt6-qpa-plugins, fonts-noto-color-emoji")
# The desktop's own folder chooser where a platform theme offers one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-gtk-platformtheme | qt6-xdgdesktopportal-platformtheme, qt6-wayland")

include(CPack)
