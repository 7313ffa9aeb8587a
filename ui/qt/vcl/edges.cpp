#include "qt/vcl/edges.h"

#include <QPainter>

#include "qt/colors.h"

namespace pelk {

void DrawFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
  const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  if (w <= 0 || h <= 0) return;
  painter.fillRect(QRect(x, y, w - 1, 1), topLeft);
  painter.fillRect(QRect(x, y, 1, h - 1), topLeft);
  painter.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
  painter.fillRect(QRect(x + w - 1, y, 1, h), bottomRight);
}

QRect DrawEdge(QPainter& painter, const QRect& rect, std::span<const model::EdgeLine> lines) {
  QRect inside = rect;
  for (const model::EdgeLine& line : lines) {
    DrawFrame(painter, inside, ToQColor(model::RgbOf(line.topLeft)),
              ToQColor(model::RgbOf(line.bottomRight)));
    inside.adjust(1, 1, -1, -1);
  }
  return inside;
}

}  // namespace pelk
