#pragma once

#include "event_log.h"
#include "version_dialog.h"
#include "window_under_test.h"

namespace accessibility_test {

// Each result is spoken once: after every command, the events of the
// displays whose text changed, with the value read back from them, and
// X's live region once for a new X, never for an X that stayed.
void CheckSpokenResults(const WindowUnderTest& window, EventLog& log);
// X's spoken result is a polite live region for UI Automation; checked
// as the program set it, since not every platform keeps it.
void CheckLiveSetting(const WindowUnderTest& window, const EventLog& log);
// ... and the mark goes with the window.
void CheckLiveSettingCleared(HWND x, const EventLog& log);

// Each object's parent is Windows' object for its window, and the buttons
// lead to one another in the design's order.
void CheckParentsAndNavigation(const WindowUnderTest& window);

// A press through the default action that fails and opens the error box:
// the press returns at once, and the box is read as it opens.
void CheckErrorBoxPress(const WindowUnderTest& window, EventLog& log);
// The version dialog, opened through the menu: announced as a dialog, and
// read as one.
void CheckVersionDialogShown(const WindowUnderTest& window,
                             const pelk::win32::VersionDialog& dialog, EventLog& log);

}  // namespace accessibility_test
