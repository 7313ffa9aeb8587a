# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build/mingw --toolchain cmake/toolchain-mingw-w64-x86_64.cmake
# Its long double is the same 80-bit x87 format as on Linux, which the engine
# needs. The C++ runtime is linked statically, so an .exe runs on its own
# (under Wine too) without copying the compiler's DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(pelk_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${pelk_mingw_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${pelk_mingw_prefix}-g++)
set(CMAKE_RC_COMPILER ${pelk_mingw_prefix}-windres)

# Headers, libraries and CMake packages come from MinGW-w64's own tree and
# from any folder given in CMAKE_FIND_ROOT_PATH (a Qt built for MinGW-w64);
# programs run during the build come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${pelk_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
