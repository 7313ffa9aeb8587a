// pelk-command-timing: the engine's time per command on a command sequence
// (the tokens of pelk-replay, from standard input), with no output between
// the commands: a fresh engine runs the whole sequence once to warm up (a
// WebAssembly engine compiles its optimised code meanwhile), then RUNS more
// times, each timed with a steady clock. Prints each run's and the median
// time per command in nanoseconds.
//
//   pelk-command-timing [RUNS] < commands

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "pelk/fpu_setting.h"
#include "replay_core.h"

namespace {

// Nanoseconds per command of one run of the sequence on a new engine; the
// number of escaped failures goes to `failures` so the work is kept.
double TimeOneRun(const std::vector<std::string>& tokens, std::size_t& failures) {
  pelk::TCalcEngine engine;
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& token : tokens) {
    if (pelk::replay::RunToken(engine, token)) ++failures;
  }
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(stop - start).count() /
         static_cast<double>(tokens.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  const std::vector<std::string> tokens{std::istream_iterator<std::string>(std::cin),
                                        std::istream_iterator<std::string>()};
  if (runs < 1 || tokens.empty()) {
    std::cerr << "usage: pelk-command-timing [RUNS] < commands\n";
    return 2;
  }
  for (const std::string& token : tokens) {
    if (!pelk::replay::IsKnownToken(token)) {
      std::cerr << "unknown command: " << token << '\n';
      return 2;
    }
  }
  pelk::ApplyStandardFpuSetting();
  std::size_t failures = 0;
  TimeOneRun(tokens, failures);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(TimeOneRun(tokens, failures));
  std::printf("%zu commands, runs (ns/command):", tokens.size());
  for (const double t : times) std::printf(" %.1f", t);
  std::sort(times.begin(), times.end());
  std::printf("\nmedian %.1f ns/command (%zu escaped failures)\n", times[times.size() / 2],
              failures / static_cast<std::size_t>(runs + 1));
  return 0;
}
