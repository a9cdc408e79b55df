# What `cmake --install` puts where, for a desktop system's usual layout: the
# three programs in bin/, and under share/ the desktop entry, the icons and the
# manual pages (made in packaging/). Package.cmake turns the same install into
# a Debian package.
include(GNUInstallDirs)

install(TARGETS veltrane veltrane-render veltrane-eval
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

add_subdirectory(packaging)
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
