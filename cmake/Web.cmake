# The browser build (emcc): the engine's libraries come built for the browser by scripts/web.sh
# into PICTUREPLAY_WEB_LIBS, and the game's files from a desktop build's asset folder, since the
# art is rendered by host tools. Only the game is built here: no tests, server or benchmarks.
set(PICTUREPLAY_WEB_LIBS "" CACHE PATH "The libraries built for the browser (scripts/web.sh makes them)")
set(PICTUREPLAY_WEB_ASSETS "" CACHE PATH "A desktop build's assets folder, packed into the page")
set(PICTUREPLAY_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans is")
if(NOT EXISTS "${PICTUREPLAY_WEB_LIBS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "PICTUREPLAY_WEB_LIBS='${PICTUREPLAY_WEB_LIBS}' holds no libraries built for the "
                      "browser: build with scripts/web.sh")
endif()
if(NOT EXISTS "${PICTUREPLAY_WEB_ASSETS}/.pictureplay-assets")
  message(FATAL_ERROR "PICTUREPLAY_WEB_ASSETS='${PICTUREPLAY_WEB_ASSETS}' is no built assets folder")
endif()

set(pp_web_lib ${PICTUREPLAY_WEB_LIBS}/lib)
add_library(pp_engine_libs INTERFACE)
target_include_directories(pp_engine_libs SYSTEM INTERFACE
  ${PICTUREPLAY_WEB_LIBS}/include ${PICTUREPLAY_WEB_LIBS}/include/SDL2)
# Order matters for archives: each before what it uses.
target_link_libraries(pp_engine_libs INTERFACE
  ${pp_web_lib}/libSDL2_ttf.a ${pp_web_lib}/libfreetype.a ${pp_web_lib}/libSDL2_mixer.a
  ${pp_web_lib}/libSDL2.a ${pp_web_lib}/libspng.a ${pp_web_lib}/libturbojpeg.a
  ${pp_web_lib}/libsqlite3.a ${pp_web_lib}/libz.a)
target_link_options(pp_engine_libs INTERFACE -sFETCH=1 -lidbfs.js)

# Where the page finds things: the game's files at the folder the resource registry is told
# about, the font where the text code looks first.
# Sound starts once the page has been touched, which the audio library's resume step needs; the
# list goes through a file since CMake would escape its "$" twice.
set(pp_web_funcs ${CMAKE_BINARY_DIR}/web_library_funcs.json)
file(WRITE ${pp_web_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")
function(pp_web_page target)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
    -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${pp_web_funcs}
    "SHELL:--preload-file ${PICTUREPLAY_WEB_ASSETS}@/assets"
    "SHELL:--preload-file ${PICTUREPLAY_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${PICTUREPLAY_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# clang 14 with libc++ 13 runs coroutines through std::experimental, which it calls deprecated;
# the page's small JavaScript pieces name emscripten's $0, $1...
target_compile_options(pp_warnings INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
include_directories(SYSTEM ${PICTUREPLAY_WEB_LIBS}/include)
