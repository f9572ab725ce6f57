# What `cmake --install build --prefix PREFIX` puts where, by the freedesktop conventions: the game and the services
# in bin/, the game's library in its own folder under lib/, the baked content in share/tidelorn/, and the menu entry
# with its icons. The game looks for its content from where its executable lies, so the folder may move.
include(GNUInstallDirs)
set(content_folder ${CMAKE_INSTALL_DATAROOTDIR}/tidelorn)
set(library_folder ${CMAKE_INSTALL_LIBDIR}/tidelorn)

file(RELATIVE_PATH content_from_game /${CMAKE_INSTALL_BINDIR} /${content_folder})
file(RELATIVE_PATH library_from_game /${CMAKE_INSTALL_BINDIR} /${library_folder})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/Hosts/desktop/Sandbox.cpp TARGET_DIRECTORY sandbox-host APPEND PROPERTY
             COMPILE_DEFINITIONS TIDELORN_INSTALLED_CONTENT="${content_from_game}")
set_target_properties(tidelorn PROPERTIES INSTALL_RPATH "$ORIGIN/${library_from_game}")

install(TARGETS tidelorn tidelorn-services RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tidelorn-library LIBRARY DESTINATION ${library_folder})
# The menu's icons are baked with the rest, but the game itself never shows them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION ${content_folder} PATTERN desktop EXCLUDE)
foreach(size IN ITEMS 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/Resources/orcavale/desktop/tidelorn_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME tidelorn.png)
endforeach()
# The entry starts the game by its full path, so that it works from a prefix that is not on the PATH.
set(entry ${CMAKE_SOURCE_DIR}/Hosts/desktop/tidelorn.desktop)
set(entry_folder ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(CODE "
    file(READ [[${entry}]] entry)
    string(REPLACE \"Exec=tidelorn\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tidelorn\" entry \"\${entry}\")
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${entry_folder}/tidelorn.desktop\")
    message(STATUS \"Installing: \${installed}\")
    file(WRITE \"\${installed}\" \"\${entry}\")")
