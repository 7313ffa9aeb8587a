// The pelk-replay program itself: its token check, its output format and
// its exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine_test_support.h"

namespace pelk {
namespace {

// What a finished command left behind; status is -1 when it could not be started or did not exit
// normally.
struct Outcome {
  std::string output;
  int status;
};

// Runs a shell command line and collects its standard output.
Outcome RunShell(const std::string& command) {
  Outcome outcome{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
  const int raw = pclose(pipe);
  // The raw value carries an exit code only after a normal exit. A death by signal becomes -1,
  // which no test can mistake for success.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

const std::string kReplay = PELK_REPLAY_PATH;

// The replay tokens of a key sequence, as one command-line argument list.
std::string TokenLine(std::string_view keys) {
  // Each token brings its own leading space, so the result can follow the program's path directly.
  std::string line;
  for (const std::string& token : test::KeyTokens(keys)) line += " " + token;
  return line;
}

// Counts lines from 0. The text must contain at least index line ends: past the last one, find()
// gives npos, and npos + 1 wraps to 0, back at the first line.
std::string LineAt(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(ReplayTool, PrintsOneCompactJsonLinePerCommand) {
  // The value 5 is 1.25 * 2^2, so its exponent field is 3fff + 2 = 4001 and its significand, with
  // the leading 1 written out, starts with a000.
  const Outcome run = RunShell(kReplay + " 5 Enter");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(
      LineAt(run.output, 1),
      R"({"cmd":"Enter","error":null,"text":["5","5","0","0"],"value":["4001a000000000000000",)"
      R"("4001a000000000000000","00000000000000000000","00000000000000000000"],)"
      R"("lastx":"00000000000000000000","memory":"00000000000000000000",)"
      R"("flags":[true,false,false,false],"display":["5.","5.","0.","0."],)"
      R"("hex":"0000000000005"})");
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2);
}

TEST(ReplayTool, ReadsStandardInputWhenGivenNoArguments) {
  const Outcome direct = RunShell(kReplay + " 1 Point 5 ChangeSign");
  // Unix and Windows line ends, tabs and spaces all separate tokens.
  for (const char* input :
       {"1\\n Point\\t5 ChangeSign\\n", "1\\r\\nPoint\\r\\n5\\r\\nChangeSign\\r\\n"}) {
    // The doubled backslashes reach the shell as \n, \r and \t, and its printf turns them into the
    // real characters.
    const Outcome piped = RunShell("printf '" + std::string(input) + "' | " + kReplay);
    ASSERT_EQ(piped.status, 0) << input;
    EXPECT_EQ(piped.output, direct.output) << input;
  }
  EXPECT_NE(LineAt(direct.output, 3).find(R"("text":["-1.5",)"), std::string::npos);
  EXPECT_NE(LineAt(direct.output, 3).find(R"("value":["bfffc000000000000000",)"),
            std::string::npos);
}

TEST(ReplayTool, UnknownTokenRunsNothingAndExitsWithTwo) {
  // Digits are separate tokens, case counts, and the quoted '' passes an empty argument. In the
  // first row the valid 1 and 2 must print nothing either, so the tokens are checked before any of
  // them runs.
  for (const char* tokens : {"1 2 Frobnicate 3", "12", "enter", "Cmd", "'' "}) {
    const Outcome run = RunShell(kReplay + " " + tokens + " 2>/dev/null");
    EXPECT_EQ(run.status, 2) << tokens;
    EXPECT_EQ(run.output, "") << tokens;
  }
  // The order of the redirections matters: standard error is joined to the pipe first, and only
  // then is standard output thrown away.
  const Outcome message = RunShell(kReplay + " 1 Frobnicate 2>&1 >/dev/null");
  EXPECT_EQ(message.output, "unknown command: Frobnicate\n");
}

TEST(ReplayTool, EmptyInputIsAFullRun) {
  const Outcome run = RunShell(kReplay + " </dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

TEST(ReplayTool, EscapedFailureIsReportedAndTheRunGoesOn) {
  const Outcome run = RunShell(
      kReplay + " " + TokenLine("999999999999999 Enter Point 7 Add Enter LastX Point 5 Backspace"));
  // A command that fails inside the engine does not change the exit status, unlike an unknown
  // token.
  ASSERT_EQ(run.status, 0);
  const std::string failed = LineAt(run.output, 22);
  EXPECT_NE(failed.find(R"("cmd":"5","error":"'1E15.5' は浮動小数点数ではありません")"),
            std::string::npos)
      << failed;
  const std::string after = LineAt(run.output, 23);
  EXPECT_NE(after.find(R"("error":null,"text":["1E15",)"), std::string::npos) << after;
}

TEST(ReplayTool, ImagesShowSignExponentAndSignificand) {
  EXPECT_EQ(replay::ImageHex(1.0L), "3fff8000000000000000");
  // The two zeros compare equal as numbers; only the image shows the sign bit.
  EXPECT_EQ(replay::ImageHex(-0.0L), "80000000000000000000");
  EXPECT_EQ(replay::ImageHex(0.0L), "00000000000000000000");
  // 2.5 is 1.25 * 2^1: exponent 3fff + 1 = 4000, which the sign bit makes c000, and significand
  // a000.
  EXPECT_EQ(replay::ImageHex(-2.5L), "c000a000000000000000");
}

}  // namespace
}  // namespace pelk
