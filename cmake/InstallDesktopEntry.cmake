# Run by `cmake --install`: writes the desktop entry from
# KEYLOFT_DESKTOP_TEMPLATE with Exec naming the installed program under the
# prefix of this install, and installs it into share/applications.

# A relative prefix is taken from the directory cmake was started in, as the
# files are.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(exec "${prefix}/bin/keyloft")
# Quoted as the desktop entry rules ask (a blank in the prefix): inside the
# quotes \ " ` $ take a backslash; then the value's own escape doubles every
# backslash, and a % is written %%.
foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(KEYLOFT_DESKTOP_EXEC "\"${exec}\"")

configure_file("${KEYLOFT_DESKTOP_TEMPLATE}" "${KEYLOFT_DESKTOP_WORK_DIR}/keyloft.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
    FILES "${KEYLOFT_DESKTOP_WORK_DIR}/keyloft.desktop")
