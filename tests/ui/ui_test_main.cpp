// Runs one widget test suite, named by the first argument, in an
// application set up exactly as the program sets up its own.
//
//   ui_tests SUITE [Qt Test options]
//   ui_tests --list                 the registered suites, one a line
//   ui_tests --check-run SUITE...   fails naming each registered suite that
//                                   is not among SUITE..., and each SUITE
//                                   that is not registered
//
// CTest runs each suite as a test of its own from a list in CMake; the
// check keeps that list and the registry the same, so that a new suite
// cannot be left out without a failing test.

#include <QTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "application.h"
#include "pelk/fpu_setting.h"
#include "ui_test_support.h"

namespace pelk::test {
std::map<std::string, SuiteFactory>& Suites();
}

namespace {

int CheckRunList(int count, char** names) {
  const std::set<std::string> run(names, names + count);
  int failures = 0;
  for (const auto& [name, factory] : pelk::test::Suites()) {
    if (run.count(name)) continue;
    std::fprintf(stderr, "suite %s is registered but CTest does not run it\n", name.c_str());
    ++failures;
  }
  for (const std::string& name : run) {
    if (pelk::test::Suites().count(name)) continue;
    std::fprintf(stderr, "CTest runs suite %s, which is not registered\n", name.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The registry is complete before main; these modes need no application.
  auto& suites = pelk::test::Suites();
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto& [name, factory] : suites) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--check-run") == 0) {
    return CheckRunList(argc - 2, argv + 2);
  }

  pelk::ApplyStandardFpuSetting();
  pelk::PrepareApplication();
  pelk::TApplication application(argc, argv);
  pelk::SetUpApplication(application);

  if (argc < 2 || !suites.count(argv[1])) {
    std::fprintf(stderr, "usage: %s SUITE [Qt Test options]; suites:", argv[0]);
    for (const auto& [name, factory] : suites) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::unique_ptr<QObject> suite = suites.at(argv[1])();
  // Qt Test reads its own options from what follows the suite name.
  argv[1] = argv[0];
  return QTest::qExec(suite.get(), argc - 1, argv + 1);
}
