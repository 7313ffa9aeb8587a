// Runs one widget test suite, named by the first argument, in an
// application set up exactly as the program sets up its own.

#include <QTest>
#include <cstdio>
#include <map>
#include <string>

#include "application.h"
#include "pelk/fpu_setting.h"
#include "ui_test_support.h"

namespace pelk::test {
std::map<std::string, SuiteFactory>& Suites();
}

int main(int argc, char** argv) {
  pelk::ApplyStandardFpuSetting();
  pelk::PrepareApplication();
  pelk::TApplication application(argc, argv);
  pelk::SetUpApplication(application);

  auto& suites = pelk::test::Suites();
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
