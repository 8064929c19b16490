# Install step: copies beside the program every library that it or its plug-ins import,
# directly or through another such library, leaving out the system's own.
#   QUELVANE_IMPORTERS     the installed files whose imports count, relative to the prefix
#   QUELVANE_LIBRARY_DIRS  where the libraries are found
#   QUELVANE_SYSTEM_DIR    a folder of the system's libraries, for a cross build
#   QUELVANE_OBJDUMP       the target's objdump, for a cross build
#   QUELVANE_STRIP         the target's strip, for a stripped install (CPack's)
#   QUELVANE_QT_PREFIX, QUELVANE_QT_VERSION  the toolkit's folder and version
#   QUELVANE_NOTICES       the folder of licences, relative to the prefix, that gets
#                          Bibliotecas.txt: each library shipped, and whose it is
cmake_policy(VERSION 3.25)

# The Debian package that holds a file, its version and its copyright file.
function(quelvane_debian_package file package_out version_out copyright_out)
    get_filename_component(real "${file}" REALPATH)
    foreach(candidate IN ITEMS "${real}" "${file}")
        execute_process(COMMAND dpkg-query --search "${candidate}"
            OUTPUT_VARIABLE owner RESULT_VARIABLE code ERROR_QUIET)
        if(code EQUAL 0)
            break()
        endif()
    endforeach()
    if(NOT code EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "no Debian package holds ${file}, so its licence is unknown")
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query --show "--showformat=\${Version}" ${package}
        OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${package}, which holds ${file}, has no ${copyright}")
    endif()
    set(${package_out} ${package} PARENT_SCOPE)
    set(${version_out} ${version} PARENT_SCOPE)
    set(${copyright_out} ${copyright} PARENT_SCOPE)
endfunction()

# A Debian package's copyright file into OUT_DIR as <package>.txt, with the common
# licences that it points to (/usr/share/common-licenses/...) as <licence>.txt.
function(quelvane_copy_debian_copyright copyright package out_dir)
    configure_file(${copyright} ${out_dir}/${package}.txt COPYONLY)
    file(STRINGS ${copyright} lines REGEX "/usr/share/common-licenses/")
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+.-]*[A-Za-z0-9+]" referenced
        "${lines}")
    list(REMOVE_DUPLICATES referenced)
    foreach(licence IN LISTS referenced)
        if(EXISTS ${licence})
            get_filename_component(real ${licence} REALPATH)
            get_filename_component(name ${real} NAME)
            configure_file(${real} ${out_dir}/${name}.txt COPYONLY)
        endif()
    endforeach()
endfunction()

set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(QUELVANE_SYSTEM_DIR)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${QUELVANE_OBJDUMP})
endif()

# Windows names libraries without regard to case, and the resolver asks for them in
# lower case; on a file system that minds case, each is looked up by name in any case.
set(available)
foreach(dir IN LISTS QUELVANE_LIBRARY_DIRS)
    file(GLOB libraries ${dir}/*.dll)
    list(APPEND available ${libraries})
endforeach()
function(find_library_named name out)
    foreach(library IN LISTS available)
        get_filename_component(file ${library} NAME)
        string(TOLOWER "${file}" file)
        if(file STREQUAL name)
            set(${out} ${library} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The system's own libraries, by name in lower case, as Windows names them without regard
# to case: imports of them are left out, and theirs are never read. Resolving them in the
# system folder instead met its file names in another case than the imports'.
set(system_names)
if(QUELVANE_SYSTEM_DIR)
    file(GLOB system_libraries ${QUELVANE_SYSTEM_DIR}/*.dll)
    foreach(library IN LISTS system_libraries)
        get_filename_component(name ${library} NAME)
        string(TOLOWER "${name}" name)
        list(APPEND system_names ${name})
    endforeach()
endif()

set(importers)
foreach(file IN LISTS QUELVANE_IMPORTERS)
    list(APPEND importers ${prefix}/${file})
endforeach()
set(copied)
while(importers)
    file(GET_RUNTIME_DEPENDENCIES
        LIBRARIES ${importers}
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved
        DIRECTORIES ${QUELVANE_LIBRARY_DIRS}
        PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
    set(importers)
    foreach(name IN LISTS unresolved)
        string(TOLOWER "${name}" lower)
        if(lower IN_LIST system_names)
            continue()
        endif()
        find_library_named(${lower} library)
        if(NOT library)
            message(FATAL_ERROR "no library ${name} in ${QUELVANE_LIBRARY_DIRS}")
        endif()
        list(APPEND resolved ${library})
    endforeach()
    foreach(library IN LISTS resolved)
        get_filename_component(dir ${library} DIRECTORY)
        if(dir MATCHES "[/\\\\][Ss][Yy][Ss][Tt][Ee][Mm]32$" OR library IN_LIST copied)
            continue()
        endif()
        list(APPEND copied ${library})
        file(INSTALL ${library} DESTINATION ${prefix})
        get_filename_component(name ${library} NAME)
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND ${QUELVANE_STRIP} --strip-unneeded ${prefix}/${name}
                COMMAND_ERROR_IS_FATAL ANY)
        endif()
        list(APPEND importers ${prefix}/${name})
    endforeach()
endwhile()

# Every library in the folder is the toolkit's (LGPL-3.0) or comes from a Debian package,
# whose copyright file goes in beside; one of unknown origin stops the install.
set(notices ${prefix}/${QUELVANE_NOTICES})
set(list "Bibliotecas que acompanham o programa, e de onde vêm:\n\n")
file(GLOB_RECURSE shipped RELATIVE ${prefix} ${prefix}/*.dll)
list(SORT shipped)
foreach(file IN LISTS shipped)
    get_filename_component(name ${file} NAME)
    set(origin "")
    foreach(library IN LISTS copied)
        get_filename_component(copied_name ${library} NAME)
        string(FIND "${library}" "${prefix}/" in_prefix)
        # A library that another one imports is also found beside it, as its copy.
        if(copied_name STREQUAL name AND NOT in_prefix EQUAL 0)
            set(origin ${library})
        endif()
    endforeach()
    if(NOT origin)
        file(GLOB_RECURSE origin ${QUELVANE_QT_PREFIX}/${name})
        list(SUBLIST origin 0 1 origin)
    endif()
    if(NOT origin)
        message(FATAL_ERROR "${file} comes neither from the toolkit nor from a known library")
    endif()
    string(FIND "${origin}" "${QUELVANE_QT_PREFIX}/" at)
    if(at EQUAL 0)
        string(APPEND list "${file}: Qt ${QUELVANE_QT_VERSION}, LGPL-3.0 (Qt-LGPL-3.0.txt; "
            "fonte em LEIA-ME.txt)\n")
    else()
        quelvane_debian_package(${origin} package version copyright)
        quelvane_copy_debian_copyright(${copyright} ${package} ${notices})
        string(APPEND list "${file}: pacote Debian ${package} ${version} (${package}.txt)\n")
    endif()
endforeach()
file(WRITE ${notices}/Bibliotecas.txt "${list}")
