# CPack's External generator runs this after installing into its staging folder: it
# writes a WiX 3 source for exactly the files installed there (from quelvane.wxs.in),
# builds the Windows Installer package from it with wixl (CPack's own WiX generator needs
# the WiX toolset, which runs only on Windows), mends what wixl leaves out, and signs it.
#
# The package installs for all users into Program Files\Quelvane, with a Start-menu
# shortcut and an entry among the installed programs, in Portuguese (Brazil). Every
# build has a new ProductCode and PackageCode under the one UpgradeCode, so a newer
# version replaces an older one, the same version replaces itself, and an older one is
# refused.
cmake_policy(VERSION 3.25)

set(top "${CPACK_TOPLEVEL_DIRECTORY}")
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(msi "${top}/${CPACK_PACKAGE_FILE_NAME}.msi")
set(upgrade_code "${CPACK_QUELVANE_MSI_UPGRADE_CODE}")
set(version "${CPACK_PACKAGE_VERSION}")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${top}"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}\n${out}")
    endif()
endfunction()

# WiX identifiers: letters, digits, underscores and dots, from the installed path.
function(wix_id prefix path out)
    string(MAKE_C_IDENTIFIER "${path}" id)
    set(${out} "${prefix}_${id}" PARENT_SCOPE)
endfunction()

# A component's GUID stays the same for the same installed path from version to
# version, as Windows Installer's component rules want.
function(component_guid path out)
    string(UUID guid NAMESPACE "${upgrade_code}" NAME "${path}" TYPE SHA1 UPPER)
    set(${out} "${guid}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT files)
if(NOT "quelvane.exe" IN_LIST files)
    message(FATAL_ERROR "no quelvane.exe in the staged files: ${files}")
endif()
file(RELATIVE_PATH stage_from_top "${top}" "${stage}")

# The folders under Program Files\Quelvane, each with its files' components; wixl finds
# sources only by relative paths, so they are given from the top folder.
set(dirs "")
foreach(file IN LISTS files)
    get_filename_component(dir "${file}" DIRECTORY)
    list(APPEND dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES dirs)
set(tree "")
set(refs "")
foreach(dir IN LISTS dirs)
    set(components "")
    foreach(file IN LISTS files)
        get_filename_component(file_dir "${file}" DIRECTORY)
        if(NOT file_dir STREQUAL dir)
            continue()
        endif()
        get_filename_component(name "${file}" NAME)
        wix_id(c "${file}" component)
        wix_id(f "${file}" file_id)
        component_guid("${file}" guid)
        string(APPEND components
            "            <Component Id=\"${component}\" Guid=\"${guid}\" Win64=\"yes\">\n"
            "              <File Id=\"${file_id}\" Name=\"${name}\" Source=\"${stage_from_top}/${file}\" KeyPath=\"yes\"/>\n"
            "            </Component>\n")
        string(APPEND refs "      <ComponentRef Id=\"${component}\"/>\n")
    endforeach()
    if(dir STREQUAL "")
        string(APPEND tree "${components}")
    else()
        wix_id(d "${dir}" dir_id)
        string(APPEND tree "          <Directory Id=\"${dir_id}\" Name=\"${dir}\">\n${components}"
            "          </Directory>\n")
    endif()
endforeach()
wix_id(f quelvane.exe program_id)
component_guid("Start menu/Quelvane.lnk" shortcut_guid)
configure_file("${CPACK_QUELVANE_ICON}" "${top}/quelvane.ico" COPYONLY)

component_guid("Registry/Version" detection_guid)
configure_file("${CPACK_QUELVANE_WXS_TEMPLATE}" "${top}/quelvane.wxs" @ONLY)

file(REMOVE "${msi}")
run("${CPACK_QUELVANE_WIXL}" -a x64 -o "${msi}" quelvane.wxs)

# wixl's major upgrade passes over the same version (it knows no
# AllowSameVersionUpgrades): a rebuilt package would then be listed twice. Its
# upgrade row is made to include the maximum.
run("${CPACK_QUELVANE_MSIBUILD}" "${msi}" -q
    "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'")
run("${CPACK_QUELVANE_MSIBUILD}" "${msi}" -q
    "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('{${upgrade_code}}', '${version}', 513, 'WIX_UPGRADE_DETECTED')")

# wixl writes the summary's template as x64;1033 whatever the languages; setting it
# anew needs the package code again, which msibuild would otherwise make up itself.
execute_process(COMMAND "${CPACK_QUELVANE_MSIINFO}" suminfo "${msi}" OUTPUT_VARIABLE summary)
if(NOT summary MATCHES "Revision number \\(UUID\\): ({[-0-9A-F]+})")
    message(FATAL_ERROR "no package code in the summary of ${msi}:\n${summary}")
endif()
# Called directly: the template's semicolon would split it in run()'s list.
execute_process(COMMAND "${CPACK_QUELVANE_MSIBUILD}" "${msi}" -s "${CPACK_NSIS_DISPLAY_NAME}"
        "${CPACK_PACKAGE_VENDOR}" "x64;1046" "${CMAKE_MATCH_1}"
    RESULT_VARIABLE code ERROR_VARIABLE out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "msibuild -s failed:\n${out}")
endif()

run(bash "${CPACK_QUELVANE_SIGN_TOOL}" "${msi}" "${CPACK_NSIS_DISPLAY_NAME}"
    "${CPACK_PACKAGE_HOMEPAGE_URL}" "${CPACK_QUELVANE_SIGN_PKCS12}"
    "${CPACK_QUELVANE_SIGN_TIMESTAMP_URL}")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
