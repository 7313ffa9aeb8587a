#include "dialog_speech.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace pelk {
namespace {

constexpr char kDialogText[] = "pelkDialogText";

// A static text of a dialog that its description reads out: a paragraph,
// named by its text.
class DialogTextAccessible final : public QAccessibleWidget {
 public:
  explicit DialogTextAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Paragraph) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* DialogTextFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QLabel") || !object->property(kDialogText).toBool()) return nullptr;
  return new DialogTextAccessible(static_cast<QLabel*>(object));
}

}  // namespace

void SpeakTextsAsDescription(QDialog& dialog, const QList<QLabel*>& texts,
                             const QString& description) {
  static const bool installed = [] {
    QAccessible::installFactory(DialogTextFactory);
    return true;
  }();
  (void)installed;
  for (QLabel* text : texts) {
    text->setProperty(kDialogText, true);
    // An object keeps the accessible object first made for it; one made
    // before the mark (when its text was set) goes, to be made anew.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(text)) {
      if (made->role() != QAccessible::Paragraph) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
      }
    }
  }
  dialog.setAccessibleDescription(description);
}

}  // namespace pelk
