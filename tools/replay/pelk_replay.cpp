// pelk-replay: runs calculator commands without a window and prints the
// engine state after each one as a line of JSON.
//
//   pelk-replay 2 Enter 3 Add
//   echo "1 Enter 3 Divide" | pelk-replay
//
// Every token is checked before anything runs; an unknown one exits with 2.
// Tokens are separated by any white space, so a command file with Windows
// line ends ("\r\n") reads the same as one with Unix line ends.

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "binary_stdio.h"
#include "pelk/fpu_setting.h"
#include "replay_core.h"

int main(int argc, char** argv) {
  pelk::replay::UseBinaryStandardStreams();
  std::vector<std::string> tokens;
  if (argc > 1) {
    tokens.assign(argv + 1, argv + argc);
  } else {
    tokens.assign(std::istream_iterator<std::string>(std::cin),
                  std::istream_iterator<std::string>());
  }
  for (const std::string& token : tokens) {
    if (!pelk::replay::IsKnownToken(token)) {
      std::cerr << "unknown command: " << token << '\n';
      return 2;
    }
  }

  pelk::ApplyStandardFpuSetting();
  pelk::TCalcEngine engine;
  std::string out;
  for (const std::string& token : tokens) {
    const auto error = pelk::replay::RunToken(engine, token);
    out += pelk::replay::StateJson(token, error, engine);
    out += '\n';
    if (out.size() > (1u << 16)) {
      std::cout << out;
      out.clear();
    }
  }
  std::cout << out << std::flush;
  return std::cout ? 0 : 1;
}
