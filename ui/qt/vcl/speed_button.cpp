#include "speed_button.h"

#include <QPainter>

#include "qt/vcl/edges.h"

namespace pelk {

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TSpeedButton::sizeHint() const { return size(); }

void TSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool down = isDown();
  painter.fillRect(DrawEdge(painter, rect(), model::ButtonEdge(down)), palette().button());
  // The caption moves one pixel down and right while the button is held.
  QRect textRect = rect();
  if (down) textRect.translate(1, 1);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace pelk
