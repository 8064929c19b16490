# Writes the service worker once the site's other files are there: it knows each file it
# keeps by its SHA-256 digest, and names its cache after all of them, so that any change
# to any of them makes a new cache.
# The site is the files the build names (FILES, by commas), never whatever else lies in its
# folder. The page is kept as the folder, ./, the address it is opened by.
#   cmake -DSITE=<site folder> -DFILES=<file,file,...> -DTEMPLATE=<service-worker.js.in>
#         -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
if(files STREQUAL "")
    message(FATAL_ERROR "no FILES: the site's files, by commas")
endif()
list(SORT files)
set(digests "")
set(entries "")
foreach(file IN LISTS files)
    set(path ${file})
    if(file STREQUAL "index.html")
        set(path ./)
    endif()
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests ${digest})
    list(APPEND entries "\n  \"${path}\": \"${digest}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 QUELVANE_SITE_VERSION)
list(JOIN entries "," QUELVANE_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
