# The Debian package (`cpack --preset package`). Its library dependencies come from the shared
# libraries the binary links (dpkg-shlibdeps); what the game loads without linking is named here:
# the OpenGL driver that SDL and libepoxy open at run time, and the font the text is drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantorra developers")
set(CPACK_PACKAGE_CONTACT "The Vantorra developers <developers@vantorra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D bus-driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a bus through a city, along a highway and off-road: serve the stops, collect the fares,
keep the tank filled and race a computer-driven opponent over 50 levels in four modes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)
