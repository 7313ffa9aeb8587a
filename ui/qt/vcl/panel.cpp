#include "panel.h"

#include <QPainter>

#include "model/edges.h"
#include "model/main_layout.h"
#include "qt/vcl/edges.h"

namespace pelk {

TPanel::TPanel(QWidget* parent, const QColor& color)
    : QWidget(parent), color_(color), client_(new QWidget(this)) {
  // The panel paints every pixel of itself, the client area's included:
  // the client area is transparent, so at a fractional scale no pixel can
  // fall between the two widgets' paintings.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(DrawEdge(painter, rect(), model::PanelEdge()), color_);
}

void TPanel::resizeEvent(QResizeEvent*) {
  constexpr int edge = model::kPanelClientEdge;
  client_->setGeometry(rect().adjusted(edge, edge, -edge, -edge));
}

}  // namespace pelk
