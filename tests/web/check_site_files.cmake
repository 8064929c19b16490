cmake_minimum_required(VERSION 3.25)
# A stray file in the built site's folder, as an old release or a hand may leave there: the
# worker rebuilt beside it keeps every file the build names and not it, and the install
# copies those and the worker, and not it.
#   cmake -DBUILD_DIR=... -DSITE=<built site> -DFILES=<file,file,...> -DSOURCE=<web/site>
#         -DWORK=<scratch folder> -P check_site_files.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${SITE}/ DESTINATION ${WORK}/site)
file(WRITE ${WORK}/site/old-page.html "<p>a page of an earlier release</p>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${WORK}/site -DFILES=${FILES}
        -DTEMPLATE=${SOURCE}/service-worker.js.in -P ${SOURCE}/service_worker.cmake
    COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK}/site/service-worker.js worker)
if(worker MATCHES "old-page")
    message(FATAL_ERROR "the worker keeps a stray file of the site's folder")
endif()
string(REPLACE "," ";" files "${FILES}")
foreach(file IN LISTS files)
    if(file STREQUAL "index.html")
        set(file ".")
    endif()
    if(NOT worker MATCHES "\"${file}/?\": \"[0-9a-f]+\"")
        message(FATAL_ERROR "the worker does not keep ${file}")
    endif()
endforeach()

# The build's own folder gets the stray file too, for the install.
file(WRITE ${SITE}/old-page.html "<p>a page of an earlier release</p>\n")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component web
        --prefix ${WORK}/installed
    OUTPUT_QUIET RESULT_VARIABLE installed)
file(REMOVE ${SITE}/old-page.html)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install --component web failed")
endif()
file(GLOB shipped LIST_DIRECTORIES false RELATIVE ${WORK}/installed ${WORK}/installed/*)
list(SORT shipped)
set(expected ${files} service-worker.js)
list(SORT expected)
if(NOT shipped STREQUAL expected)
    message(FATAL_ERROR "the install holds ${shipped}, not ${expected}")
endif()
file(REMOVE_RECURSE ${WORK})
