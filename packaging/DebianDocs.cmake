# The two files that every Debian package has in share/doc/PACKAGE: the
# copyright, in the machine-readable format, made from LICENSE, and the
# changelog, gzip-compressed, whose one entry is the project's version; and
# lintian's overrides, share/lintian/overrides/PACKAGE, each with its reason.
#
# The date of the entry and of the AppStream release is when the build is
# configured, or SOURCE_DATE_EPOCH when it is set, for a reproducible build.
string(TIMESTAMP VELTRANE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP VELTRANE_RELEASE_DATE "%Y-%m-%d" UTC)

# The holder comes from LICENSE's copyright line, and the licence text is
# what follows it, each line indented by one blank and an empty line
# written " .", as the format asks.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(READ ${license_file} license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) HOLDER\" followed by the licence")
endif()
set(VELTRANE_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_text)
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(VELTRANE_LICENSE_TEXT " ${license_text}")
configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright @ONLY)

configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND ${VELTRANE_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(veltrane_debian_docs ALL DEPENDS ${changelog_gz})

foreach(component IN LISTS VELTRANE_COMPONENTS)
  string(TOUPPER ${component} name)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright ${changelog_gz}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VELTRANE_${name}_PACKAGE}
          COMPONENT ${component})
  install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${VELTRANE_${name}_PACKAGE} COMPONENT ${component})
endforeach()
