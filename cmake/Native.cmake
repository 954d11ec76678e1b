# The native build: the portable core's unit tests under sanitizers, the
# cycle benchmark, the scrambler, and the Windows build as a sub-build that
# CTest runs along with the native tests.

add_library(orvane_core STATIC ${ORVANE_PORTABLE_SOURCES} grid/FileOps_posix.cpp)
target_include_directories(orvane_core PUBLIC ${PROJECT_SOURCE_DIR})

set(ORVANE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_library(orvane_core_checked STATIC ${ORVANE_PORTABLE_SOURCES} grid/FileOps_posix.cpp)
target_include_directories(orvane_core_checked PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(orvane_core_checked PUBLIC ${ORVANE_SANITIZERS})
target_link_options(orvane_core_checked PUBLIC ${ORVANE_SANITIZERS})

add_executable(scramble tools/scrambler/main.cpp tools/scrambler/ScrambleText.cpp)
target_link_libraries(scramble PRIVATE orvane_core)

add_subdirectory(tests/native)
add_subdirectory(bench)

include(ExternalProject)
ExternalProject_Add(orvane_windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/windows
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake
        -DCMAKE_BUILD_TYPE=Release
        -DORVANE_SCRAMBLE_TOOL=$<TARGET_FILE:scramble>
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    DEPENDS scramble)

# One `ctest` runs the Windows tests too (under Wine; see cmake/Windows.cmake).
file(WRITE ${CMAKE_BINARY_DIR}/WindowsTests.cmake "subdirs(\"${CMAKE_BINARY_DIR}/windows\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/WindowsTests.cmake)
