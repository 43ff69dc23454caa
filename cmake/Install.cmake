# `cmake --install <build> --prefix <prefix>` puts the game under the prefix in the usual layout:
#   bin/blixo                                   the game
#   share/blixo/assets/                         the generated assets (without the review pictures)
#   share/blixo/blixo-java.jar                  the desktop's Java side
#   share/applications/blixo.desktop            the menu entry
#   share/icons/hicolor/SIZExSIZE/apps/blixo.png the icon, drawn by the asset generator
# The host finds its assets and jar beside itself (the build tree) or in ../share/blixo relative
# to its real path (ResourceFolders), so the installed tree needs no --assets and can be moved.
# `build/install_manifest.txt` lists every installed file, for uninstalling.
include(GNUInstallDirs)

set(BLIXO_APP_ID blixo)
set(BLIXO_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/blixo")

# The data folder as the binary sees it: relative, from the install directories.
file(RELATIVE_PATH BLIXO_DATA_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/blixo")
target_compile_definitions(blixo_host PRIVATE BLIXO_DATA_FROM_BINARY="${BLIXO_DATA_FROM_BINARY}")

# The default build loads the JDK's libjvm when the Java side starts, but a binary that links it
# (the sanitizer build's does) needs the JDK's library folder, a system folder outside the build,
# in its installed search path as well.
set_target_properties(blixo PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)
install(TARGETS blixo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${BLIXO_ASSETS_OUT}/" DESTINATION "${BLIXO_INSTALL_DATADIR}/assets"
        PATTERN ".stamp" EXCLUDE
        PATTERN "contact-sheet.png" EXCLUDE
        PATTERN "review" EXCLUDE)
install(FILES "${BLIXO_JAVA_JAR}" DESTINATION "${BLIXO_INSTALL_DATADIR}")
install(DIRECTORY "${BLIXO_ICONS_OUT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")

# The menu entry names the installed binary by its full path, which is known only when
# installing (--prefix may differ from CMAKE_INSTALL_PREFIX): it is written then from
# cmake/blixo.desktop.in, into a build folder of its own for each prefix (installs into two
# prefixes may run at once), and installed from there.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(BLIXO_EXEC_AT_INSTALL "${CMAKE_INSTALL_BINDIR}/blixo")
else()
  set(BLIXO_EXEC_AT_INSTALL "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/blixo")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(BLIXO_APPLICATIONS_AT_INSTALL "${CMAKE_INSTALL_DATADIR}/applications")
else()
  set(BLIXO_APPLICATIONS_AT_INSTALL "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications")
endif()
# A path with spaces is quoted, as a desktop entry's command line needs.
install(CODE "
  set(BLIXO_EXEC \"${BLIXO_EXEC_AT_INSTALL}\")
  if(BLIXO_EXEC MATCHES \" \")
    set(BLIXO_EXEC \"\\\"\${BLIXO_EXEC}\\\"\")
  endif()
  set(BLIXO_APP_ID \"${BLIXO_APP_ID}\")
  string(SHA1 BLIXO_PREFIX_HASH \"\${CMAKE_INSTALL_PREFIX}\")
  set(BLIXO_ENTRY \"${CMAKE_BINARY_DIR}/desktop-entries/\${BLIXO_PREFIX_HASH}/${BLIXO_APP_ID}.desktop\")
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/blixo.desktop.in\" \"\${BLIXO_ENTRY}\" @ONLY)
  file(INSTALL DESTINATION \"${BLIXO_APPLICATIONS_AT_INSTALL}\" TYPE FILE FILES \"\${BLIXO_ENTRY}\")
")
