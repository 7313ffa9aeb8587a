# Cross-builds the Qt window for ARM64 Linux with g++-aarch64-linux-gnu
# against the sysroot that scripts/arm64-sysroot.sh makes (Debian's arm64
# Qt 6 Widgets, unpacked, nothing installed on the host). The engine computes
# with the soft extended operations there (no x87 unit). Qt's build tools
# (moc, rcc) are the host's: Qt 6 finds them through QT_HOST_PATH.
#   PELK_ARM64_SYSROOT  the sysroot (default: build/arm64-sysroot)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-aarch64-linux-gnu.cmake)

if(NOT PELK_ARM64_SYSROOT)
  if(DEFINED ENV{PELK_ARM64_SYSROOT})
    set(PELK_ARM64_SYSROOT $ENV{PELK_ARM64_SYSROOT})
  else()
    set(PELK_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot)
  endif()
endif()
get_filename_component(PELK_ARM64_SYSROOT ${PELK_ARM64_SYSROOT} ABSOLUTE)
if(NOT EXISTS ${PELK_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/cmake/Qt6/Qt6Config.cmake)
  message(FATAL_ERROR "No arm64 Qt 6 in ${PELK_ARM64_SYSROOT}: make it with scripts/arm64-sysroot.sh")
endif()
# The checks CMake compiles read this file again, without the cache.
set(ENV{PELK_ARM64_SYSROOT} ${PELK_ARM64_SYSROOT})

set(CMAKE_SYSROOT ${PELK_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${PELK_ARM64_SYSROOT})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${PELK_ARM64_SYSROOT})
# The sysroot's libraries name each other; the linker looks them up there.
set(pelk_arm64_libs ${PELK_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu)
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${pelk_arm64_libs}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${pelk_arm64_libs}")

set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for moc and rcc")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host's Qt CMake packages")
set(Qt6_DIR ${pelk_arm64_libs}/cmake/Qt6 CACHE PATH "The arm64 Qt 6")
