/*
 * Builds a label from a spec, setting the geometry last because fitting needs the final text and
 * font.
 */
#include "static_text.h"

namespace pelk {

QLabel* MakeStaticText(QWidget* parent, const StaticTextSpec& spec) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(spec.name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setAlignment(spec.alignment);
  label->setFont(spec.font);
  label->setText(spec.text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, spec.color);
  if (spec.background.isValid()) {
    palette.setColor(QPalette::Window, spec.background);
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  // One zero side is enough: a 0 by 19 rectangle keeps its corner but takes both sides from
  // adjustSize().
  if (spec.geometry.size().isEmpty()) {
    label->move(spec.geometry.topLeft());
    label->adjustSize();
  } else {
    label->setGeometry(spec.geometry);
  }
  return label;
}

}  // namespace pelk
