/*
 * Draws a panel as two nested edges: TPanel paints the sunken outer one, and its child client
 * paints a raised one and the fill inside it. Resizing the panel resizes the client to match.
 */
#include "panel.h"

#include <qdrawutil.h>

#include <QPainter>

namespace pelk {
namespace {

// The client area paints the raised bevel and the fill under its controls.
class TPanelClient : public QWidget {
 public:
  TPanelClient(QWidget* parent, const QColor& color) : QWidget(parent), color_(color) {
    // Qt no longer erases the background, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, color_);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn last, so dark wins the shared corners: in a 10 by 6 client, (9,0) and (0,5).
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  }

 private:
  QColor color_;
};

}  // namespace

TPanel::TPanel(QWidget* parent, const QColor& color)
    : QWidget(parent), color_(color), client_(new TPanelClient(this, color)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without a fill brush this draws only the frame.
  qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
}

void TPanel::resizeEvent(QResizeEvent*) {
  client_->setGeometry(rect().adjusted(kClientEdge, kClientEdge, -kClientEdge, -kClientEdge));
}

}  // namespace pelk
