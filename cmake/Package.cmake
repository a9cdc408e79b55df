# The Debian package, built by `cpack -G DEB` in the build tree from what
# Install.cmake installs. Its dependencies are found by dpkg-shlibdeps from
# the programs' own libraries, so they follow whatever Qt the build used.
set(VELTRANE_MAINTAINER "Veltrane developers <veltrane@users.noreply.example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VENDOR "Veltrane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter of parametric surfaces")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTRANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control panel's labels are laid out for a condensed sans-serif face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-extra)
# The long description, under the summary that CPack puts first; CPack adds
# the control file's leading blanks and writes the empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Veltrane draws a surface given by three formulas x(r,s), y(r,s) and z(r,s)
over a range of the parameters r and s. It samples the surface on a grid of
quadrilateral facets, sorts them by their distance from the eye and paints
them back to front in central projection, flat-shaded, into a 600 x 600
picture. The formulas are read by its own evaluator, and the picture is made
by its own software renderer.

The package holds the desktop program (veltrane), a command-line renderer
that writes the same picture to a PNG, PPM or BMP file (veltrane-render),
and a command-line evaluator of the formula language (veltrane-eval).")

include(CPack)
