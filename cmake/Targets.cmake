# How a folder becomes a target.

# What code needs to use the engine, and what it needs to use the game.
add_library(engine-api INTERFACE)
target_include_directories(engine-api INTERFACE ${CMAKE_SOURCE_DIR}/Platform)
target_link_libraries(engine-api INTERFACE PkgConfig::Json)

add_library(game-api INTERFACE)
target_include_directories(game-api INTERFACE ${CMAKE_SOURCE_DIR}/Classes)
target_link_libraries(game-api INTERFACE engine-api)

# What code needs to use a host: the hosts stand above the game and call into it.
add_library(host-api INTERFACE)
target_include_directories(host-api INTERFACE ${CMAKE_SOURCE_DIR}/Hosts)
target_link_libraries(host-api INTERFACE game-api)

set(TIDELORN_STANDARD_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional>
    <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>
    <json/json.h>)

# An empty target that only owns a precompiled header, for others to reuse.
function(tidelorn_precompiled_header name)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PRIVATE game-api)
    target_precompile_headers(${name} PRIVATE ${TIDELORN_STANDARD_HEADERS} ${ARGN})
endfunction()
tidelorn_precompiled_header(game-headers)

# Every source file below the current folder.
function(tidelorn_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Makes the current folder a piece of libtidelorn.so; further arguments are the libraries it calls.
function(tidelorn_game_folder name)
    tidelorn_sources(sources)
    if(sources)
        add_library(${name} OBJECT ${sources})
        target_link_libraries(${name} PRIVATE game-api ${ARGN})
        target_precompile_headers(${name} REUSE_FROM game-headers)
        target_link_libraries(tidelorn-library PRIVATE ${name})
    endif()
endfunction()
