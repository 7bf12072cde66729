# Cross build of the Windows program with mingw-w64 (posix threads: the win32 flavour has no
# std::mutex), linked statically so the exe needs no DLL beyond the system's. Test executables
# run under Wine through the emulator below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Every test launch gets the Japanese locale (code page 932 for the ANSI functions) and the
# build tree's own prefix, which scripts/wine-env.sh prepares; Wine never falls back to ~/.wine.
# ZELMAR_EXPECTED_ACP lets a test check that it runs on the code page its stage asks for.
# Wine maps its shared user data at a fixed address as a process starts; with address-space
# randomization about one start in 3,000 finds it taken and ends at once, printing nothing.
# Wine then starts without randomization where the system allows it (children inherit that),
# and otherwise through a script that tries such a start again.
execute_process(COMMAND setarch x86_64 -R true RESULT_VARIABLE zelmar_setarch_result
                OUTPUT_QUIET ERROR_QUIET)
if(zelmar_setarch_result EQUAL 0)
    set(zelmar_wine_start setarch;x86_64;-R)
else()
    set(zelmar_wine_start ${CMAKE_CURRENT_LIST_DIR}/wine-start-again.sh)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env;WINEDEBUG=-all;LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8;ZELMAR_EXPECTED_ACP=932;WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;${zelmar_wine_start};/usr/bin/wine)
