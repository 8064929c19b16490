# Authenticode signing of what the Windows build ships: the program and every library
# beside it, the installer and its uninstaller, the MSI. It happens when a PKCS#12
# certificate is named, here or in the environment when the packages are made; its
# password is read from the environment (QUELVANE_SIGN_PASSWORD) at that moment only, so
# that it is kept in no build file.
set(QUELVANE_SIGN_PKCS12 "$ENV{QUELVANE_SIGN_PKCS12}" CACHE FILEPATH
    "PKCS#12 certificate that signs the Windows files (empty: unsigned)")
set(QUELVANE_SIGN_TIMESTAMP_URL "$ENV{QUELVANE_SIGN_TIMESTAMP_URL}" CACHE STRING
    "RFC 3161 timestamp server for the signatures (empty: none)")
set(QUELVANE_SIGN_TOOL ${PROJECT_SOURCE_DIR}/windows/sign_windows_file)
if(QUELVANE_SIGN_PKCS12)
    message(STATUS "Windows files: signed with ${QUELVANE_SIGN_PKCS12}")
    if(NOT QUELVANE_SIGN_TIMESTAMP_URL)
        message(WARNING "Windows files are signed without a timestamp: their signatures "
            "lapse when the certificate expires. Name a timestamp server with "
            "QUELVANE_SIGN_TIMESTAMP_URL.")
    endif()
else()
    message(STATUS "Windows files: unsigned, no certificate named (QUELVANE_SIGN_PKCS12)")
endif()
