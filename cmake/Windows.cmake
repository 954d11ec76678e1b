# A Windows build: Orvane.exe and its test programs. The Wine tests are
# registered in tests/win; the checks that only the PE32 needs, in tests/pe.

enable_language(RC)

# The layout arithmetic must round as on the platform's own compilers: SSE2
# doubles, not x87 registers with excess precision (tests/pe checks it).
add_compile_options(-msse2 -mfpmath=sse)
# Sources are UTF-8; texts a person reads are wide literals, UTF-16 whatever
# the ANSI code page, and narrow literals are left as UTF-8 (no narrow text
# is Chinese).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>)
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX)
# No libstdc++, libgcc or winpthread DLLs: one exe that runs anywhere.
add_link_options(-static -static-libgcc -static-libstdc++)

orvane_core_library(orvane_core grid/FileOps_win.cpp)

# The home-page address is embedded scrambled; the native build's scrambler
# makes the header from the plain address.
set(ORVANE_HOME_PAGE "https://orvane.example/")
if(NOT ORVANE_SCRAMBLE_TOOL)
    message(FATAL_ERROR "ORVANE_SCRAMBLE_TOOL: the scrambler built by the native build (configure the top level natively)")
endif()
set(ORVANE_GENERATED ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
    OUTPUT ${ORVANE_GENERATED}/dialog/HomePageAddress.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_GENERATED}/dialog
    COMMAND ${ORVANE_SCRAMBLE_TOOL} ${ORVANE_HOME_PAGE} ${ORVANE_GENERATED}/dialog/HomePageAddress.h
    DEPENDS ${ORVANE_SCRAMBLE_TOOL}
    COMMENT "Scrambling the home-page address")

# Everything of the program but its application object, so that the tests
# link the same code.
add_library(orvane_win STATIC
    app/QeltApp_win.cpp
    control/RunnerControl_win.cpp
    control/RunnerProcess_win.cpp
    control/StartupCopy_win.cpp
    cycle/RunnerLoop_win.cpp
    desktop/MissingPictureNotice_win.cpp
    desktop/Wallpaper_win.cpp
    dialog/HomePage_win.cpp
    dialog/QeltDlg_win.cpp
    ${ORVANE_GENERATED}/dialog/HomePageAddress.h
    framework/Dialog_win.cpp
    framework/Time_win.cpp
    framework/WinApp_win.cpp
    grid/DayCount_win.cpp
    roles/BirthDateSetting_win.cpp
    roles/SessionLocks_win.cpp)
target_include_directories(orvane_win PUBLIC ${ORVANE_GENERATED})
target_link_libraries(orvane_win PUBLIC orvane_core shlwapi oleaut32 advapi32 gdi32 user32 shell32)

# The manifest names the processor the executable is built for.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(ORVANE_MANIFEST_PROCESSOR x86)
else()
    set(ORVANE_MANIFEST_PROCESSOR amd64)
endif()
configure_file(res/Orvane.manifest.in ${ORVANE_GENERATED}/res/Orvane.manifest @ONLY)
set_source_files_properties(res/Orvane.rc PROPERTIES OBJECT_DEPENDS
    "${PROJECT_SOURCE_DIR}/res/Orvane.ico;${ORVANE_GENERATED}/res/Orvane.manifest;${PROJECT_SOURCE_DIR}/res/resource.h")

add_executable(Orvane WIN32 app/Main_win.cpp res/Orvane.rc)
target_include_directories(Orvane PRIVATE ${PROJECT_SOURCE_DIR}/res ${ORVANE_GENERATED}/res)
target_link_libraries(Orvane PRIVATE orvane_win)
target_link_options(Orvane PRIVATE $<$<CONFIG:Release>:-s>)
set_target_properties(Orvane PROPERTIES OUTPUT_NAME Orvane RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_subdirectory(tests/win)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    add_subdirectory(tests/pe)
endif()
