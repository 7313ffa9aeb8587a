// Pelk: start-up and shutdown of the desktop program.

#include "application.h"
#include "bare_session.h"
#include "command_line.h"
#include "main_window.h"
#include "pelk/fpu_setting.h"
#include "platform_start.h"
#include "quit_on_signals.h"
#include "vcl/form.h"

int main(int argc, char** argv) {
  // The engine's arithmetic relies on this setting before anything else runs.
  pelk::ApplyStandardFpuSetting();
  if (const auto exitCode = pelk::HandleCommandLine(argc, argv)) return *exitCode;

  // Outlives the application object, to tidy up after it.
  const pelk::BareSessionGuard bareSession;
  pelk::PrepareApplication();
  pelk::BeginPlatformStart();
  pelk::TApplication application(argc, argv);
  pelk::EndPlatformStart();
  pelk::SetUpApplication(application);
  // A kill, Ctrl+C or a closed terminal ends the program as the exit item
  // does, through the end of main().
  const pelk::QuitOnSignals quitOnSignals;

  // The main window with the engine in its initial state, and the hidden
  // version dialog it owns.
  pelk::MainWindow frmMain;

  pelk::CentreOnScreen(&frmMain);
  frmMain.show();
  return application.exec();
}
