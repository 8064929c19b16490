# The WebAssembly build's program and the static site around it, in <build>/site and
# installed at the prefix's root: the page, its loader, the runtime and the program,
# the icons, the web app manifest and the service worker that keeps it offline.

# Optimised for size: the whole program travels to every visitor. No asyncify: the modal
# windows run no nested event loop. No code made from strings at run time, so that the
# page's security policy needs no unsafe-eval.
target_link_options(quelvane PRIVATE -Oz "SHELL:-s ENVIRONMENT=web" "SHELL:-s DYNAMIC_EXECUTION=0")
target_compile_options(quelvane PRIVATE -Oz)

# The browser brings none of the desktop's faces; the design face's metric twin is
# built in (Debian package fonts-liberation).
find_file(QUELVANE_DESIGN_FACE_FILE LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation NO_CMAKE_FIND_ROOT_PATH REQUIRED
    DOC "Liberation Sans, of Arial's metrics (Debian package fonts-liberation)")
get_filename_component(face_dir ${QUELVANE_DESIGN_FACE_FILE} DIRECTORY)
qt_add_resources(quelvane faces
    PREFIX /quelvane/fonts
    BASE ${face_dir}
    FILES ${QUELVANE_DESIGN_FACE_FILE})

set(site ${CMAKE_CURRENT_BINARY_DIR}/site)
set(web ${PROJECT_SOURCE_DIR}/app/web)
set(icons ${PROJECT_SOURCE_DIR}/app/icon)
find_program(QUELVANE_WASM_OPT wasm-opt DOC "Binaryen's optimiser (Debian package binaryen)"
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_custom_command(OUTPUT ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    # What the link left: a last pass for size, and no names or debugging sections.
    COMMAND ${QUELVANE_WASM_OPT} -Oz --strip-debug --strip-producers
            $<TARGET_FILE_DIR:quelvane>/quelvane.wasm -o ${site}/quelvane.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:quelvane>/quelvane.js
            ${web}/loader.js ${icons}/web/quelvane-192.png ${icons}/web/quelvane-512.png
            ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/quelvane.ico ${site}/favicon.ico
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DWEB=${web} -DNAME=${PROJECT_NAME}
            "-DDESCRIPTION=${PROJECT_DESCRIPTION}"
            -P ${CMAKE_CURRENT_LIST_DIR}/QuelvaneWebPage.cmake
    DEPENDS quelvane ${web}/index.html.in ${web}/loader.js ${web}/service-worker.js.in
            ${web}/manifest.webmanifest.in ${CMAKE_CURRENT_LIST_DIR}/QuelvaneWebPage.cmake
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/index.html)

# The licences that the site owes, on a page of their own linked from the page. The
# program links Qt statically, so its own object files and link command go beside it
# (scripts/web packs them), for relinking with a changed Qt as the LGPL-3.0 allows.
set(QUELVANE_RELINK_KIT ${QUELVANE_PACKAGE_NAME}-${PROJECT_VERSION}-web-objetos.tar.gz)
include(QuelvaneNotices)
quelvane_add_notices(web ${CMAKE_CURRENT_BINARY_DIR}/licencas HTML ${site}/licencas.html
    RELINK ${QUELVANE_RELINK_KIT} FILES ${QUELVANE_DESIGN_FACE_FILE})
file(WRITE ${CMAKE_BINARY_DIR}/relink-kit-name "${QUELVANE_RELINK_KIT}\n")
install(DIRECTORY ${site}/ DESTINATION .)
