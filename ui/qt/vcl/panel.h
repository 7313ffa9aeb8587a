#pragma once

#include <QColor>
#include <QWidget>

namespace pelk {

// A panel with the window model's panel edge (a sunken client edge and a
// raised bevel inside it), filled with one colour. Its controls are children of
// ClientArea(), whose origin is inside the client edge.
class TPanel : public QWidget {
 public:
  TPanel(QWidget* parent, const QColor& color);

  QWidget* ClientArea() const { return client_; }
  QColor Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QColor color_;
  QWidget* client_;
};

}  // namespace pelk
