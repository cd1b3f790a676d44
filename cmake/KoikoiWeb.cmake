# The web build (Emscripten; see scripts/web): every object is compiled for shared memory, so that the
# engine's worker threads run on Web workers, with C++ exceptions, which the game catches, and with
# WebAssembly tail calls, which the routines' coroutines need (one routine hands over to the next).
# The game links to build/web: koikoi.js, koikoi.wasm, koikoi.worker.js and the packed assets
# koikoi.data; scripts/web packs the prints into prints.data/prints.js; the page (web/index.html) loads them.

add_compile_options(-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions -mtail-call)
set(KOIKOI_WEB_OUT "${CMAKE_BINARY_DIR}/out" CACHE PATH "Folder of the web page")

function(koikoi_web_link target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  # The browser test's probe (read-only).
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/koikoi/BrowserProbe.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KOIKOI_WEB_OUT} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # Worker threads: a pool made at start-up, so that a thread starts without waiting for the page.
    -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=6 -sDEFAULT_PTHREAD_STACK_SIZE=2MB
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=1GB -sTOTAL_STACK=5MB
    -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${web}/storage.js
    -sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']
    --js-library ${web}/library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['koikoi_web_deps']
    # The prints of the collection come in their own package after the title (scripts/web), so that
    # the first playable screen downloads less.
    --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets --exclude-file "*/Sprites/Hanga/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/storage.js ${web}/library.js)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL koikoi_web_link koikoi)
