#pragma once

#include <QString>
#include <memory>

class QMessageBox;

namespace pelk {

// The application's error box, not yet shown: the window model's title and
// text, application-modal, the stop icon and one OK button, owned by the
// active window so that the desktop keeps it in front.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& title, const QString& text);

}  // namespace pelk
