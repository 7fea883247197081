# The Debian package: `cpack -G DEB` in a build folder packs what `install`
# puts there (programs, data, launcher, icons, metainfo, manual pages) under
# /usr. Dependencies come from dpkg-shlibdeps on the installed programs.
set(CPACK_PACKAGE_NAME vnt)
set(CPACK_PACKAGE_VENDOR "Varneta")
set(CPACK_PACKAGE_CONTACT "VNT <vnt@varneta.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client del servizio in linea Varneta")
set(CPACK_PACKAGE_DESCRIPTION
  "Il client desktop del servizio in linea Varneta (stanze, moduli, posta, forum,\n"
  "scaricamento dei file), il client a riga di comando vnt-console e vntd,\n"
  "l'emulatore locale degli host del servizio.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package ships the programs without their debug information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The keychain library talks to a secret service at run time; the image
# plugins read the pictures the service sends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, gnome-keyring")

include(CPack)
