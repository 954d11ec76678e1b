# The native build: the portable core's unit tests under sanitizers, the
# cycle benchmark, the two Windows builds as sub-builds whose tests CTest
# runs along with the native ones, and the release folder.

orvane_core_library(orvane_core files/FileOps_posix.cpp)

# The sanitizer build keeps its assertions, whatever the configuration.
orvane_core_library(orvane_core_checked files/FileOps_posix.cpp)
set(ORVANE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(orvane_core_checked PUBLIC ${ORVANE_SANITIZERS} -UNDEBUG)
target_link_options(orvane_core_checked PUBLIC ${ORVANE_SANITIZERS})

add_subdirectory(tests/native)
add_subdirectory(bench)

# Both Windows builds always build: windows/ is the product, the PE32;
# windows64/ is the same sources for x86-64, whose Wine suite runs where this
# machine cannot execute 32-bit code, and whose test helpers the PE32's
# end-to-end tests use, so that they run natively where the PE32 is emulated.
include(ExternalProject)
foreach(build IN ITEMS "windows;i686" "windows64;x86_64")
    list(GET build 0 folder)
    list(GET build 1 arch)
    ExternalProject_Add(orvane_${folder}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/${folder}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-${arch}.cmake
            -DCMAKE_BUILD_TYPE=Release
            -DORVANE_TEST_HELPERS=${CMAKE_BINARY_DIR}/windows64/tests/win
            -DORVANE_WINE_TEMPLATE=${CMAKE_BINARY_DIR}/wine-template
        BUILD_ALWAYS ON
        INSTALL_COMMAND "")
endforeach()

# What a user downloads: the PE32 and its SHA-256, in release/.
add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -DEXE=${CMAKE_BINARY_DIR}/windows/Orvane.exe -DOUT=${CMAKE_BINARY_DIR}/release
            -P ${PROJECT_SOURCE_DIR}/cmake/Release.cmake
    DEPENDS orvane_windows
    COMMENT "Release: Orvane.exe and SHA256SUMS in ${CMAKE_BINARY_DIR}/release")

# One `ctest` runs the Windows tests too. The script below runs when CTest
# reads the tests, so the machine it runs on decides how each build runs.
set(ORVANE_BINARY_DIR ${CMAKE_BINARY_DIR})
set(ORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
configure_file(cmake/WindowsTests.cmake.in ${CMAKE_BINARY_DIR}/WindowsTests.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/WindowsTests.cmake)
