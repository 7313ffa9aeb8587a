#include "form.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "model/placement.h"

namespace pelk {

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The size of a window not yet shown comes from its layout, and its frame
  // from the platform window.
  if (QLayout* layout = window->layout()) layout->activate();
  window->winId();
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  const model::Point origin = model::CentredOrigin(
      {area.x(), area.y(), area.width(), area.height()}, size.width(), size.height());
  window->move(origin.left, origin.top);
}

int ExecModal(QDialog& dialog) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  const int result = dialog.exec();
  if (previous) previous->activateWindow();
  return result;
}

}  // namespace pelk
