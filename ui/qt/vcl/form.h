#pragma once

class QDialog;
class QWidget;

namespace pelk {

// Places a top-level window where the window model centres it on its
// screen.
void CentreOnScreen(QWidget* window);

// Shows a dialog modally and returns its result; afterwards the window that
// was active before is active again.
int ExecModal(QDialog& dialog);

}  // namespace pelk
