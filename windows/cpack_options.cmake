# Read by cpack for each generator: the installer is told apart from the ZIP by name.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-instalador")
endif()
