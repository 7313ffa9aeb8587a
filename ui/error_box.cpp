#include "error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>

namespace pelk {

QString ErrorBoxText(const QString& message) {
  if (message.isEmpty()) return message;
  // Every UTF-16 unit of a character outside the BMP is above "." too, so
  // the last unit decides as well as the last character would.
  if (message.back().unicode() > u'.') return message + u'.';
  return message;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message) {
  // Owned by the active window, so that the desktop keeps it in front.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QApplication::applicationName(),
                                           ErrorBoxText(message), QMessageBox::Ok,
                                           QApplication::activeWindow());
  // Messages quote what the user typed: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setObjectName(QStringLiteral("ErrorBox"));
  return box;
}

void ShowErrorBox(const QString& message) {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  MakeErrorBox(message)->exec();
  if (previous) previous->activateWindow();
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowErrorBox(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowErrorBox(QString());
  }
}

}  // namespace pelk
