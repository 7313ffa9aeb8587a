#include "style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include "qt/vcl/edges.h"

namespace pelk {

TStyle::TStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("windows"))) {}

void TStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
  const QPalette& palette = option->palette;
  switch (element) {
    case PE_FrameDefaultButton: {
      const QColor frame = palette.color(QPalette::Shadow);
      DrawFrame(*painter, option->rect, frame, frame);
      return;
    }
    case PE_PanelButtonCommand: {
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (!button) break;
      const bool sunken = option->state & State_Sunken;
      const bool on = option->state & State_On;
      const QBrush face = !sunken && on ? QBrush(palette.color(QPalette::Light), Qt::Dense4Pattern)
                                        : palette.button();
      if ((button->features & QStyleOptionButton::DefaultButton) && sunken) {
        // A pressed default button: one dark line round a flat face.
        const QColor dark = palette.color(QPalette::Dark);
        DrawFrame(*painter, option->rect, dark, dark);
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), face);
      } else if (option->state & (State_Raised | State_On | State_Sunken)) {
        painter->fillRect(DrawEdge(*painter, option->rect, model::ButtonEdge(sunken || on)), face);
      } else {
        painter->fillRect(option->rect, face);
      }
      return;
    }
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon TStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                           const QWidget* widget) const {
  if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
      standardIcon == SP_ToolBarVerticalExtensionButton) {
    return QIcon();
  }
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace pelk
