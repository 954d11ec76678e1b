# A Windows build: Orvane.exe and its test programs. The Wine tests are
# registered in tests/win; the checks of the executable's file, in tests/pe.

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

# The protections Windows' binary checks expect (tests/pe checks each):
# stack canaries (linked statically from libssp), ASLR with the relocations
# it needs, DEP, no compatibility shims for terminal sessions, and on
# x86-64 the whole 64-bit address space for ASLR.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_link_options(-Wl,--high-entropy-va)
endif()

# The same sources give the same bytes, in whatever folder they are built:
# no link time in the header, no folder names in the code.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

orvane_core_library(orvane_core files/FileOps_win.cpp)

# Everything of the program but its application object, so that the tests
# link the same code.
add_library(orvane_win STATIC
    app/QeltApp_win.cpp
    control/DesktopShellLaunch_win.cpp
    control/Elevation_win.cpp
    control/RunnerControl_win.cpp
    control/RunnerDrawWait_win.cpp
    control/RunnerProcess_win.cpp
    control/RunnerStart_win.cpp
    control/StartupCopy_win.cpp
    cycle/CyclePlatform_win.cpp
    cycle/MidnightTimer_win.cpp
    cycle/RunnerLoop_win.cpp
    cycle/SystemNotices_win.cpp
    desktop/MessageNotice_win.cpp
    desktop/MonitorWallpapers_win.cpp
    desktop/Wallpaper_win.cpp
    desktop/WallpaperPolicy_win.cpp
    dialog/HomePage_win.cpp
    dialog/QeltDlg_win.cpp
    framework/ComApartment_win.cpp
    framework/Dialog_win.cpp
    framework/DllSearch_win.cpp
    framework/ResourceText_win.cpp
    framework/Shell_win.cpp
    framework/Time_win.cpp
    framework/WinApp_win.cpp
    grid/DayCount_win.cpp
    session/SessionLocks_win.cpp
    setting/BirthDateSetting_win.cpp)
# shell32 is loaded when the dialog first needs it (framework/Shell_win.h),
# and oleaut32 when it first asks the desktop's shell (control/DesktopShellLaunch_win.cpp),
# never by the runner.
target_link_libraries(orvane_win PUBLIC orvane_core advapi32 gdi32 user32)
# COM's interfaces' identifiers: a static library, no DLL (ole32 is loaded
# when the dialog first needs COM, framework/ComApartment_win.h).
target_link_libraries(orvane_win PUBLIC uuid)

# Files made from templates: the manifest and the version header.
set(ORVANE_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(res/Version.h.in ${ORVANE_GENERATED}/res/Version.h @ONLY)

# The manifest names the processor the executable is built for.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(ORVANE_MANIFEST_PROCESSOR x86)
else()
    set(ORVANE_MANIFEST_PROCESSOR amd64)
endif()
configure_file(res/Orvane.manifest.in ${ORVANE_GENERATED}/res/Orvane.manifest @ONLY)
set_source_files_properties(res/Orvane.rc PROPERTIES OBJECT_DEPENDS
    "${PROJECT_SOURCE_DIR}/res/Orvane.ico;${ORVANE_GENERATED}/res/Orvane.manifest;${PROJECT_SOURCE_DIR}/res/resource.h;${ORVANE_GENERATED}/res/Version.h")

add_executable(Orvane WIN32 app/Main_win.cpp app/Terminate_win.cpp res/Orvane.rc)
target_include_directories(Orvane PRIVATE ${PROJECT_SOURCE_DIR}/res ${ORVANE_GENERATED}/res)
target_link_libraries(Orvane PRIVATE orvane_win)
target_link_options(Orvane PRIVATE $<$<CONFIG:Release>:-s>)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # Declares that no structured exception handler lives in the image, so
    # none can be forged to point into it. True of this image: its C++
    # exceptions unwind with DWARF tables, and neither the startup code nor
    # anything linked puts a frame on the fs:0 handler chain; crashes go to
    # the process-wide filter and vectored handlers, which the flag leaves
    # alone (tests/pe checks the code). GNU ld cannot write a SafeSEH table.
    target_link_options(Orvane PRIVATE -Wl,--no-seh)
endif()
set_target_properties(Orvane PROPERTIES OUTPUT_NAME Orvane RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_subdirectory(tests/win)
add_subdirectory(tests/pe)
