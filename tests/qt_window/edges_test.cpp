// The 3-D edges of the display panels, the buttons and the version dialog's
// OK button keep their colours at every scale: each line of the design
// covers its whole share of device pixels, and no pixel is left unpainted.

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "qt/colors.h"
#include "ui_test_support.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"
#include "version_dialog.h"

namespace pelk::test {
namespace {

// No colour of the program: a pixel left this colour was never painted.
const QColor kUnpainted{255, 0, 255};

// One ring of an edge: its top and left line, and its bottom and right line
// (which also takes the top-right and bottom-left corners).
struct Ring {
  QColor topLeft;
  QColor bottomRight;
};

const QColor kWhite{255, 255, 255};
const QColor kFace{0xF0, 0xF0, 0xF0};
const QColor kLight{0xE3, 0xE3, 0xE3};
const QColor kShadow{0xA0, 0xA0, 0xA0};
const QColor kDarkShadow{0x69, 0x69, 0x69};

// Sunken client edge, then the raised bevel round the client area.
const std::vector<Ring> kPanelRings{{kShadow, kWhite}, {kDarkShadow, kLight}, {kWhite, kShadow}};
const std::vector<Ring> kRaisedButtonRings{{kWhite, kDarkShadow}, {kFace, kShadow}};
const std::vector<Ring> kPressedButtonRings{{kDarkShadow, kWhite}, {kShadow, kFace}};

QImage Render(QWidget* widget, qreal scale) {
  const QSize logical = widget->size();
  // Device pixels as the screen rounds the widget's edges.
  QImage image(qRound(logical.width() * scale), qRound(logical.height() * scale),
               QImage::Format_ARGB32);
  image.setDevicePixelRatio(scale);
  image.fill(kUnpainted);
  // Without the window background: the widget must paint every pixel itself.
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The colour the design gives the logical pixel (x, y) of a w x h widget
// whose edge is `rings`, or no colour inside the edge.
std::optional<QColor> EdgeColour(int x, int y, int w, int h, const std::vector<Ring>& rings) {
  const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
  if (ring >= int(rings.size())) return std::nullopt;
  const bool topLeft = (x == ring && y < h - 1 - ring) || (y == ring && x < w - 1 - ring);
  return topLeft ? rings[ring].topLeft : rings[ring].bottomRight;
}

// Checks the rendering at `scale` of a widget with an edge of `rings`;
// returns the first fault, or an empty text.
QString EdgeFault(QWidget* widget, qreal scale, const std::vector<Ring>& rings) {
  const QImage image = Render(widget, scale);
  const int w = widget->width(), h = widget->height();
  const bool whole = scale == qFloor(scale);
  for (int dy = 0; dy < image.height(); ++dy) {
    for (int dx = 0; dx < image.width(); ++dx) {
      const QColor actual = image.pixelColor(dx, dy);
      const QString where = QString("%1 at scale %2, device pixel (%3, %4)")
                                .arg(widget->objectName())
                                .arg(scale)
                                .arg(dx)
                                .arg(dy);
      if (actual == kUnpainted) return where + " unpainted";
      if (!whole) continue;
      // At a whole scale every device pixel of a line has the line's colour.
      const auto expected = EdgeColour(int(dx / scale), int(dy / scale), w, h, rings);
      if (expected && actual != *expected) {
        return where + QString(": %1, expected %2").arg(actual.name(), expected->name());
      }
    }
  }
  if (!whole) {
    // The outermost device pixels still show the outer ring's colours.
    const QColor corners[] = {image.pixelColor(0, image.height() / 2),
                              image.pixelColor(image.width() / 2, 0),
                              image.pixelColor(image.width() - 1, image.height() / 2),
                              image.pixelColor(image.width() / 2, image.height() - 1)};
    const QColor expected[] = {rings[0].topLeft, rings[0].topLeft, rings[0].bottomRight,
                               rings[0].bottomRight};
    for (int i = 0; i < 4; ++i) {
      if (corners[i] != expected[i]) {
        return QString("%1 at scale %2: outer side %3 is %4, expected %5")
            .arg(widget->objectName())
            .arg(scale)
            .arg(i)
            .arg(corners[i].name(), expected[i].name());
      }
    }
  }
  return QString();
}

const qreal kScales[] = {1, 1.25, 1.5, 2, 3};

TEST(ScaledEdges, DisplayPanelsKeepTheirEdgesAtEveryScale) {
  ShownMainWindow shown;
  for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"}) {
    auto* panel = Find<TPanel>(&shown.form, name);
    ASSERT_NE(panel, nullptr) << name;
    for (qreal scale : kScales) {
      const QString fault = EdgeFault(panel, scale, kPanelRings);
      EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    }
  }
}

TEST(ScaledEdges, DisplayPanelsKeepTheirEdgesOnAScaledScreen) {
  // The same on the screen itself, at the factor this run was given. (At
  // a fractional factor a panel's origin falls between device pixels, so
  // its pixels there differ from a rendering at the origin.)
  ShownMainWindow shown;
  const qreal factor = shown.form.devicePixelRatio();
  if (factor != qFloor(factor)) GTEST_SKIP() << "fractional scale factor";
  for (const char* name : {"Panel1", "Panel5"}) {
    auto* panel = Find<TPanel>(&shown.form, name);
    const QImage grabbed = panel->grab().toImage();
    EXPECT_EQ(grabbed.size(), panel->size() * factor);
    const QImage rendered = Render(panel, factor);
    EXPECT_TRUE(grabbed.convertToFormat(QImage::Format_ARGB32) == rendered) << name;
  }
}

TEST(ScaledEdges, ButtonsKeepTheirEdgesRaisedAndPressed) {
  ShownMainWindow shown;
  for (const char* name : {"btn_5", "btnEnter", "btnCe", "btnPlus"}) {
    auto* button = Find<TSpeedButton>(&shown.form, name);
    ASSERT_NE(button, nullptr) << name;
    for (qreal scale : kScales) {
      button->setDown(false);
      QString fault = EdgeFault(button, scale, kRaisedButtonRings);
      EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
      button->setDown(true);
      fault = EdgeFault(button, scale, kPressedButtonRings);
      EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    }
    button->setDown(false);
  }
}

TEST(ScaledEdges, TheVersionDialogsOkButtonKeepsItsFrame) {
  MainWindow window;
  VersionDialog& dialog = *window.frmVersion();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.btnOk->setFocus();
  WaitUntil([&] { return dialog.btnOk->hasFocus(); });
  ASSERT_TRUE(dialog.btnOk->hasFocus());
  // With the focus it is drawn as the default button: a dark frame round
  // the raised edge.
  const QColor frame = kDarkShadow;
  const std::vector<Ring> rings{{frame, frame}, kRaisedButtonRings[0], kRaisedButtonRings[1]};
  for (qreal scale : kScales) {
    const QString fault = EdgeFault(dialog.btnOk, scale, rings);
    EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
  }
}

}  // namespace
}  // namespace pelk::test
