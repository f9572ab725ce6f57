# Language, warnings and the switches of the build.
option(TIDELORN_TESTS "Build the tests, the driver and the benchmarks" ON)
set(TIDELORN_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined or thread")
set(TIDELORN_LIBRARY_LINK_OPTIONS "LINKER:-z,defs" CACHE STRING "Link options of libtidelorn.so")

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
# Optimising, GCC 12 takes the contents of an engaged std::optional for uninitialised (GCC bug 80635).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -Wno-maybe-uninitialized")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF) # Everything gets the same -fPIC, so that one precompiled header serves all.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(-fPIC -fno-semantic-interposition -pipe -pthread)
# GCC 12 reports overlapping copies inside std::string that cannot happen (GCC bug 105329).
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
add_link_options(-pthread)

if(TIDELORN_SANITIZE)
    add_compile_options(-fsanitize=${TIDELORN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TIDELORN_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
