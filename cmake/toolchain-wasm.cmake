# WebAssembly with Debian's emscripten: the engine computes with the soft
# extended operations (long double is binary128 there), and the programs
# run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The engine reports failures as C++ exceptions: use WebAssembly's own
# exception handling rather than emscripten's default of ignoring them.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")

# Node 20 reads a wasm file from disk only without its experimental fetch.
find_program(PELK_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELK_NODE} --no-experimental-fetch)
