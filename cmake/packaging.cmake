# The Debian package: `cpack -G DEB` in the build folder. The shared
# libraries the programs link come from dpkg-shlibdeps; what Qt loads at run
# time (picture format plugins, the Wayland platform, translations, fonts) is
# named here.
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <vantrel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read colour pictures with red-green colour blindness")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel recolours colour pictures, above all the pages of a colour-vision
test-chart book, so that a figure drawn in colours a red-green colour-blind
reader confuses stands out. It offers direct reading at four levels and
special-format reading of known books, authors the data of new books, and
comes with vantrel-cli, which reads whole books on all processor cores.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vantrel/vantrel")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# TIFF and WebP, which the desktop entry claims, come as Qt plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk, fonts-urw-base35, xdg-utils")

include(CPack)
