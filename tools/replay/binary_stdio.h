#pragma once

// Windows' C runtime turns "\n" into "\r\n" on a text-mode stream and ends
// input at a Ctrl-Z byte. pelk-replay's output is compared byte for byte
// with the Linux build's, so its standard streams are binary there.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace pelk::replay {

inline void UseBinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace pelk::replay
