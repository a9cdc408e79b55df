# The two Debian packages, built by `cpack -G DEB` in the build tree from the
# two components that Install.cmake installs: veltrane-tools and veltrane,
# which depends on veltrane-tools of the same version (veltrane-tools alone
# without VELTRANE_GUI). Their dependencies on libraries are found by
# dpkg-shlibdeps from the programs' own, so they follow whatever libraries
# the build used.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VENDOR "The Veltrane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELTRANE_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
# A build without the desktop program makes the tools package alone.
if(VELTRANE_GUI)
  set(CPACK_COMPONENTS_ALL tools desktop)
  set(CPACK_COMPONENT_DESKTOP_DEPENDS tools)
else()
  set(CPACK_COMPONENTS_ALL tools)
endif()
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${VELTRANE_TOOLS_PACKAGE})
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME ${VELTRANE_DESKTOP_PACKAGE})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELTRANE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SOURCE veltrane)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTRANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control panel's labels are laid out for a condensed sans-serif face.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS fonts-dejavu-extra)

# Each package's description starts with its own summary line. CPack would
# put the project's summary in front of both unless it is CPack's default,
# so it stays that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
# The long descriptions, under the summaries; CPack adds the control file's
# leading blanks and writes an empty line as " .".
set(veltrane_surfaces
    "Veltrane draws a surface given by three formulas x(r,s), y(r,s) and z(r,s)
over a range of the parameters r and s. It samples the surface on a grid of
quadrilateral facets, sorts them by their distance from the eye and paints
them back to front in central projection, flat-shaded, into a 600 x 600
picture. The formulas are read by its own evaluator, and the picture is made
by its own software renderer.")
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION "plotter of parametric surfaces
${veltrane_surfaces}

This package holds the desktop program (veltrane), its menu entry and its
icons. The command-line tools are in the package veltrane-tools.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "plotter of parametric surfaces - command-line tools
${veltrane_surfaces}

This package holds the command-line tools, which need no display and no GUI
toolkit: a renderer that writes the desktop program's picture to a PNG, PPM or
BMP file (veltrane-render), and an evaluator of the formula language
(veltrane-eval).")

include(CPack)
