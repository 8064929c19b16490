# Writes the site's page, manifest and service worker into SITE once the program's files
# are there: the page knows the program's size (to say how much has arrived), and the
# service worker's cache is named after the files, so that a new build replaces it.
#   cmake -DSITE=... -DWEB=... -DNAME=... -DDESCRIPTION=... -P QuelvaneWebPage.cmake
file(SIZE ${SITE}/quelvane.wasm QUELVANE_WASM_BYTES)
set(QUELVANE_WEB_NAME "${NAME}")
set(QUELVANE_WEB_DESCRIPTION "${DESCRIPTION}")
set(files ./ index.html loader.js quelvane.js quelvane.wasm favicon.ico quelvane-192.png
    quelvane-512.png manifest.webmanifest)
set(digests "")
foreach(file IN ITEMS quelvane.wasm quelvane.js loader.js)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 QUELVANE_SITE_VERSION)
list(TRANSFORM files REPLACE "(.+)" "\"\\1\"")
list(JOIN files ", " QUELVANE_SITE_FILES)
configure_file(${WEB}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${WEB}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
configure_file(${WEB}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
