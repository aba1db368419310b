# What `cmake --install` puts in place. The program looks for its assets in ../share/voroziz, so the folders
# are fixed below the prefix, and the whole tree may be moved.

install(TARGETS voroziz RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_BINARY_DIR}/res/ DESTINATION share/voroziz)
install(FILES hosts/desktop/voroziz.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/res/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME voroziz.png)

# The assets hold the typefaces and flags of these packages.
foreach(package fonts-liberation2 iso-flags-svg)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/voroziz/licenses RENAME ${package}.txt)
endforeach()
