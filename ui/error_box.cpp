#include "error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "vcl/form.h"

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

void ShowErrorBox(const QString& message) { ExecModal(*MakeErrorBox(message)); }

std::optional<QString> FailureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
    return QString();
  }
  return std::nullopt;
}

void RunGuarded(const std::function<void()>& handler) {
  if (const std::optional<QString> failure = FailureOf(handler)) ShowErrorBox(*failure);
}

}  // namespace pelk
