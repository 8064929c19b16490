# Install-time step: signs every program and library shipped, as locked-down PCs
# (Application Control, AppLocker's DLL rules) check each file that they load. The
# settings (QUELVANE_SIGN_*) come from the install code before it; the tool leaves the
# files as they are where no certificate is named.
file(GLOB_RECURSE shipped "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.exe"
    "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
foreach(file IN LISTS shipped)
    execute_process(COMMAND bash "${QUELVANE_SIGN_TOOL}" "${file}"
        "${QUELVANE_SIGN_NAME}" "${QUELVANE_SIGN_URL}"
        "${QUELVANE_SIGN_PKCS12}" "${QUELVANE_SIGN_TIMESTAMP_URL}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
