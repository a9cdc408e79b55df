# What `cmake --install` puts where, for a desktop system's usual layout, in
# two components that Package.cmake turns into two Debian packages:
#   tools    the command-line tools and their manual pages, without a GUI
#            toolkit (package veltrane-tools)
#   desktop  the desktop program, its menu entry, icons, AppStream metadata
#            and manual page (package veltrane); only when VELTRANE_GUI
#            is on, as it is by default
# Each package's copyright and changelog go to share/doc/PACKAGE. The files
# beside the programs are made in packaging/.
include(GNUInstallDirs)

set(VELTRANE_TOOLS_PACKAGE veltrane-tools)
set(VELTRANE_DESKTOP_PACKAGE veltrane)
# The packages' version is the project's followed by this Debian revision,
# which counts the packagings of one version.
set(VELTRANE_DEBIAN_REVISION 1)
set(VELTRANE_DEBIAN_VERSION ${PROJECT_VERSION}-${VELTRANE_DEBIAN_REVISION})
set(VELTRANE_HOMEPAGE "https://veltrane.example.org/"
    CACHE STRING "The project's home page, ending in /: the packages' and the metadata's link")
set(VELTRANE_MAINTAINER "Veltrane developers <veltrane@users.noreply.example.org>"
    CACHE STRING "The Maintainer field of the Debian packages and their changelog's signer")

install(TARGETS veltrane-render veltrane-eval
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
if(VELTRANE_GUI)
  install(TARGETS veltrane
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)
endif()

add_subdirectory(packaging)
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
