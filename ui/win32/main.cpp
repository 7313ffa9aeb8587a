// Pelk for Windows: start-up and shutdown of the desktop program.

#include "controls.h"
#include "main_window.h"
#include "pelk/fpu_setting.h"
#include "version_dialog.h"
#include "win32.h"
// clang-format off
#include <objbase.h>  // after win32.h, which chooses what windows.h declares
// clang-format on

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The engine's arithmetic relies on this setting before anything else runs.
  pelk::ApplyStandardFpuSetting();
  // Screen readers get the controls' objects through COM, on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  pelk::win32::RegisterControls(instance);
  pelk::win32::MainWindow::Register(instance);
  pelk::win32::VersionDialog::Register(instance);

  // The main window with the engine in its initial state, and the hidden
  // version dialog it owns.
  pelk::win32::MainWindow frmMain(instance);
  if (!frmMain.Handle()) return 1;

  frmMain.Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
