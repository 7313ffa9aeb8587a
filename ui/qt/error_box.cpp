#include "error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace pelk {

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& title, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, text, QMessageBox::Ok,
                                           QApplication::activeWindow());
  // Messages quote what the user typed: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setObjectName(QStringLiteral("ErrorBox"));
  return box;
}

}  // namespace pelk
