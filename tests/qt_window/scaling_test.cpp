// Run with QT_SCALE_FACTOR=2: the whole window scales, the layout in
// logical pixels stays as it is.

#include <QTest>

#include "ui_test_support.h"
#include "version_dialog.h"

namespace pelk::test {
namespace {

TEST(ScaledWindow, WindowAndFontsScaleByTheFactor) {
  const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
  ShownMainWindow shown;
  EXPECT_DOUBLE_EQ(shown.form.devicePixelRatio(), factor);
  QWidget* client = shown.form.centralWidget();
  EXPECT_EQ(client->size(), QSize(305, 287));
  const QPixmap picture = client->grab();
  EXPECT_EQ(picture.size(), QSize(305, 287) * factor);
  // Fonts keep their logical pixel size, so they grow with the window.
  EXPECT_EQ(shown.form.lblDecimal->font().pixelSize(), 15);
  EXPECT_EQ(shown.form.frmVersion()->grab().size(), QSize(274, 151) * factor);
}

}  // namespace
}  // namespace pelk::test
