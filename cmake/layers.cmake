# One static library per layer of the source tree, linked one way. Each layer
# sees the headers of its own folder and of the layers it links, and no
# others: its include root in the build folder holds a link to its own
# folder only, so an include against the direction finds no file and fails
# to compile.
set(DUELBOARD_LAYER_ROOTS "${CMAKE_BINARY_DIR}/layers")

function(duelboard_layer target folder)
  cmake_parse_arguments(LAYER "" "" "LINKS;SOURCES" ${ARGN})
  set(root "${DUELBOARD_LAYER_ROOTS}/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  if(LAYER_SOURCES)
    set(sources ${LAYER_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
endfunction()

# From the bottom up.
duelboard_layer(duelboard_platform platform LINKS nlohmann_json::nlohmann_json)
target_compile_definitions(duelboard_platform PUBLIC
  DUELBOARD_ASSET_DIR="${DUELBOARD_ASSET_DIR}"
  DUELBOARD_VERSION="${PROJECT_VERSION}")
duelboard_layer(duelboard_model model LINKS duelboard_platform)
duelboard_layer(duelboard_settings settings LINKS duelboard_model)

# The behaviours: each folder reaches the others only through the model, the
# settings or platform's interfaces.
set(DUELBOARD_BEHAVIOURS duel tools backgrounds ads menu languages auto_hide duel_setup history)
set(DUELBOARD_BEHAVIOUR_TARGETS)
foreach(folder IN LISTS DUELBOARD_BEHAVIOURS)
  duelboard_layer(duelboard_${folder} ${folder} LINKS duelboard_settings)
  list(APPEND DUELBOARD_BEHAVIOUR_TARGETS duelboard_${folder})
endforeach()
# The list of every behaviour class.
duelboard_layer(duelboard_app app LINKS ${DUELBOARD_BEHAVIOUR_TARGETS})

# The desktop's implementations of platform's interfaces.
duelboard_layer(duelboard_adapters adapters LINKS duelboard_platform PkgConfig::SQLITE3)
# The driver's commands, which the drive and web hosts share.
duelboard_layer(duelboard_automation automation LINKS duelboard_adapters duelboard_platform)
