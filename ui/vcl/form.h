#pragma once

class QWidget;

namespace pelk {

// Places a top-level window in the middle of its screen, never above or
// left of the screen's corner.
void CentreOnScreen(QWidget* window);

}  // namespace pelk
