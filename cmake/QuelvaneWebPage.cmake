# Writes the site's page, manifest and service worker into SITE once the program's files
# are there: the page knows the program's size (to say how much has arrived), and the
# service worker knows each file it keeps by its SHA-256 digest, and names its cache
# after all of them, so that any change to any of them makes a new cache.
#   cmake -DSITE=... -DWEB=... -DNAME=... -DDESCRIPTION=... -P QuelvaneWebPage.cmake
file(SIZE ${SITE}/quelvane.wasm QUELVANE_WASM_BYTES)
set(QUELVANE_WEB_NAME "${NAME}")
set(QUELVANE_WEB_DESCRIPTION "${DESCRIPTION}")
configure_file(${WEB}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${WEB}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)

# The page is asked for as the folder too.
set(files ./=index.html index.html loader.js quelvane.js quelvane.wasm favicon.ico
    quelvane-192.png quelvane-512.png manifest.webmanifest)
set(digests "")
set(entries "")
foreach(entry IN LISTS files)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 path)
    list(GET entry -1 file)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests ${digest})
    list(APPEND entries "\n  \"${path}\": \"${digest}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 QUELVANE_SITE_VERSION)
list(JOIN entries "," QUELVANE_SITE_FILES)
configure_file(${WEB}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
