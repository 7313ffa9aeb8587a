// Run with QT_SCALE_FACTOR=2: the whole window scales, the layout in
// logical pixels stays as it is.

#include <QTest>

#include "ui_test_support.h"
#include "unitVersion.h"

namespace pelk::test {
namespace {

class ScaledWindow : public QObject {
  Q_OBJECT

 private slots:
  void window_and_fonts_scale_by_the_factor() {
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    ShownMainWindow shown;
    QCOMPARE(shown.form.devicePixelRatio(), factor);
    QWidget* client = shown.form.centralWidget();
    QCOMPARE(client->size(), QSize(305, 287));
    const QPixmap picture = client->grab();
    QCOMPARE(picture.size(), QSize(305, 287) * factor);
    // Fonts keep their logical pixel size, so they grow with the window.
    QCOMPARE(shown.form.lblDecimal->font().pixelSize(), 15);
    TfrmVersion dialog;
    QCOMPARE(dialog.grab().size(), QSize(274, 151) * factor);
  }
};

}  // namespace

PELK_UI_SUITE(ScaledWindow);

}  // namespace pelk::test

#include "scaling_test.moc"
