# Writes the service worker once the site's other files are there: it knows each file it
# keeps by its SHA-256 digest, and names its cache after all of them, so that any change
# to any of them makes a new cache.
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -P service_worker.cmake
set(files ./=index.html quelvane.js quelvane.wasm manifest.webmanifest favicon.ico
    quelvane-192.png quelvane-512.png licencas.html)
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
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
