# The web build: the same core and behaviours compiled to WebAssembly by
# emscripten, with the page, its script, the assets, a web app manifest, the
# icons and a service worker, all in build/web/ (the site root).
set(WEB_SITE "${CMAKE_SOURCE_DIR}/build/web")

# nlohmann-json is a header-only Debian package; emscripten must not see the
# rest of /usr/include (the native C library), so a folder holds only it.
set(JSON_ONLY "${CMAKE_BINARY_DIR}/json-only")
file(MAKE_DIRECTORY "${JSON_ONLY}")
if(NOT EXISTS "${JSON_ONLY}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${JSON_ONLY}/nlohmann" SYMBOLIC)
endif()

# The layers' direction is held by the native build (cmake/layers.cmake);
# here every layer is one program. The platform layer is compiled once for
# the program and for the tool that makes the layout's compact form.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB WEB_CORE_SOURCES CONFIGURE_DEPENDS
     src/model/*.cpp src/settings/*.cpp
     src/duel/*.cpp src/tools/*.cpp src/backgrounds/*.cpp src/ads/*.cpp src/menu/*.cpp src/languages/*.cpp
     src/auto_hide/*.cpp src/duel_setup/*.cpp src/history/*.cpp src/app/*.cpp src/adapters/*.cpp src/automation/*.cpp
     src/hosts/common/*.cpp src/accessibility/*.cpp src/hosts/web/*.cpp)
# The browser keeps the settings; SQLite stays with the window and the driver.
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX ".*/adapters/sqlite_[a-z_]*\\.cpp$")
# Built for size: a phone fetches and compiles every byte before the first
# frame, and the board's work per frame is small.
add_library(duelboard_web_platform OBJECT ${WEB_PLATFORM_SOURCES})
target_include_directories(duelboard_web_platform PRIVATE src)
target_include_directories(duelboard_web_platform SYSTEM PRIVATE "${JSON_ONLY}")
target_compile_options(duelboard_web_platform PRIVATE -Os -flto)

# The layout's compact form, made from the layout file as the site is built
# by the same reader the native programs use, run under node; the program
# reads it at start instead of the file's text (Layout::ToCompact).
add_executable(duelboard_layout_pack src/hosts/layout_pack/main.cpp $<TARGET_OBJECTS:duelboard_web_platform>)
set_target_properties(duelboard_layout_pack PROPERTIES OUTPUT_NAME duelboard-layout-pack SUFFIX ".js")
target_include_directories(duelboard_layout_pack PRIVATE src)
target_include_directories(duelboard_layout_pack SYSTEM PRIVATE "${JSON_ONLY}")
target_compile_options(duelboard_layout_pack PRIVATE -Os)
# Compiled at once from the file: node's own fetch takes no file paths.
target_link_options(duelboard_layout_pack PRIVATE -Os -flto -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
set(WEB_LAYOUT_COMPACT "${CMAKE_BINARY_DIR}/Main01.layout")
file(GLOB WEB_LAYOUT_INPUTS CONFIGURE_DEPENDS assets/layout/*.json assets/sounds/clips.json)
add_custom_command(OUTPUT "${WEB_LAYOUT_COMPACT}"
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:duelboard_layout_pack>"
          "${CMAKE_SOURCE_DIR}/assets/layout/Main01.json" /assets/layout/Main01.json "${WEB_LAYOUT_COMPACT}"
  DEPENDS duelboard_layout_pack ${WEB_LAYOUT_INPUTS}
  COMMENT "Making the layout's compact form" VERBATIM)
add_custom_target(duelboard_web_layout DEPENDS "${WEB_LAYOUT_COMPACT}")

add_executable(duelboard_web ${WEB_CORE_SOURCES} $<TARGET_OBJECTS:duelboard_web_platform>)
add_dependencies(duelboard_web duelboard_web_layout)
set_target_properties(duelboard_web PROPERTIES OUTPUT_NAME duelboard SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${WEB_SITE}")
target_include_directories(duelboard_web PRIVATE src)
target_compile_options(duelboard_web PRIVATE -Os -flto)
target_link_options(duelboard_web PRIVATE -Os -flto)
target_include_directories(duelboard_web SYSTEM PRIVATE "${JSON_ONLY}")
target_compile_definitions(duelboard_web PRIVATE DUELBOARD_ASSET_DIR="/assets"
                           DUELBOARD_VERSION="${PROJECT_VERSION}")
target_link_options(duelboard_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,HEAPU8
  # The layout (in its compact form), the clip table and the deployment
  # settings are read as files; pictures and sounds the page fetches itself.
  "--embed-file=${WEB_LAYOUT_COMPACT}@/assets/layout/Main01.layout"
  "--embed-file=${CMAKE_SOURCE_DIR}/assets/sounds/clips.json@/assets/sounds/clips.json"
  "--embed-file=${CMAKE_SOURCE_DIR}/assets/deployment.conf@/assets/deployment.conf")
# The embedded files are no sources of the program: without this a changed
# layout would leave the site running the one it was linked with.
set_property(TARGET duelboard_web APPEND PROPERTY LINK_DEPENDS
  "${WEB_LAYOUT_COMPACT}" "${CMAKE_SOURCE_DIR}/assets/sounds/clips.json"
  "${CMAKE_SOURCE_DIR}/assets/deployment.conf")

# The page around the program; the service worker's file list and version
# are made from what the site holds once everything is in place.
file(GLOB WEB_SHELL CONFIGURE_DEPENDS src/hosts/web/page/*)
file(GLOB_RECURSE WEB_PICTURES CONFIGURE_DEPENDS assets/pictures/*.png)
file(GLOB WEB_SOUNDS CONFIGURE_DEPENDS assets/sounds/*.wav)
file(GLOB WEB_ICONS CONFIGURE_DEPENDS assets/web/*.png)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/site.stamp"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_SITE}/assets/pictures" "${WEB_SITE}/assets/sounds" "${WEB_SITE}/icons"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SHELL} "${WEB_SITE}/"
  # Every picture, in its folder (the manual's have one of their own).
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/assets/pictures" "${WEB_SITE}/assets/pictures"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SOUNDS} "${WEB_SITE}/assets/sounds/"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_ICONS} "${WEB_SITE}/icons/"
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -P "${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/site.stamp"
  DEPENDS duelboard_web ${WEB_SHELL} ${WEB_PICTURES} ${WEB_SOUNDS} ${WEB_ICONS}
          "${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake"
  VERBATIM)
add_custom_target(duelboard_web_site ALL DEPENDS "${CMAKE_BINARY_DIR}/site.stamp")
