# What puts the installed program in a desktop's application menu:
#  - share/applications/keyloft.desktop, named as the program names itself
#    (Chinese on every Chinese system, as the translator has it), whose Exec
#    is the installed program under the prefix given at install time
#    (`cmake --install build --prefix DIR`; DESTDIR only stages it), written
#    then by InstallDesktopEntry.cmake;
#  - its icon, the product picture of the about page, in the hicolor theme:
#    the SVG source, and PNGs rendered by svg2png at the usual sizes.

set(DESKTOP_ICON_SOURCE ${CMAKE_SOURCE_DIR}/qml/img/loginIco_blue.svg)
set(DESKTOP_ICON_SIZES 16 32 48 64 128 256)
set(DESKTOP_ICON_FILES)
foreach(size ${DESKTOP_ICON_SIZES})
    set(out ${CMAKE_BINARY_DIR}/icons/${size}x${size}/keyloft.png)
    add_custom_command(OUTPUT ${out}
        # No leak report from a sanitizer build's tool.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:svg2png> ${DESKTOP_ICON_SOURCE} ${out} ${size}px
        DEPENDS svg2png ${DESKTOP_ICON_SOURCE}
        COMMENT "Rendering the ${size} px desktop icon" VERBATIM)
    list(APPEND DESKTOP_ICON_FILES ${out})
    install(FILES ${out} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${DESKTOP_ICON_FILES})
install(FILES ${DESKTOP_ICON_SOURCE} DESTINATION share/icons/hicolor/scalable/apps
    RENAME keyloft.svg)

install(CODE "set(KEYLOFT_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/cmake/keyloft.desktop.in\")
set(KEYLOFT_DESKTOP_WORK_DIR \"${CMAKE_BINARY_DIR}/install\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
