#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pelk {

bool ClipboardSetAsText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  data->setText(text);
  clipboard->setMimeData(data);
  // On X11 taking the selection can fail without an error from Qt: the
  // clipboard then still answers with the other program's content.
  return clipboard->text() == text;
}

}  // namespace pelk
