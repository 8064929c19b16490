# Writes the service worker once the site's other files are there: it knows each file it
# keeps by its SHA-256 digest, and names its cache after all of them, so that any change
# to any of them makes a new cache.
# The site is its folder: every file in it but the worker. The page is kept as the
# folder, ./, the address it is opened by.
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -P service_worker.cmake
file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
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
