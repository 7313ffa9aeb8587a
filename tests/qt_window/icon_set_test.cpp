// The icon-theme pictures the build draws for the desktop, checked against
// the program's own 32 x 32 design: whole design pixels in the design's
// colours at every size, exact squares at the whole enlargements, the black
// outline kept, and an SVG that paints the design exactly.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include "pelk.xpm"

namespace {

const QString kThemeRoot = QStringLiteral(PELK_ICON_THEME_ROOT "/hicolor/");
const QString kId = QStringLiteral(PELK_APP_ID);
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage Design() { return QImage(pelk_xpm).convertToFormat(QImage::Format_ARGB32); }

QImage IconFile(int size) {
  return QImage(kThemeRoot + QStringLiteral("%1x%1/apps/").arg(size) + kId + QStringLiteral(".png"))
      .convertToFormat(QImage::Format_ARGB32);
}

// Opaque colours as they are, every transparent pixel as one value.
QRgb Normalised(QRgb pixel) { return qAlpha(pixel) == 0 ? 0u : pixel; }

QSet<QRgb> Colours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) colours.insert(Normalised(picture.pixel(x, y)));
  }
  return colours;
}

bool Transparent(const QImage& picture, int x, int y) {
  return x < 0 || y < 0 || x >= picture.width() || y >= picture.height() ||
         qAlpha(picture.pixel(x, y)) == 0;
}

// Opaque pixels next to a transparent one (or the picture's edge) that are
// not black: none in the design, whose body is outlined in black.
int GapsInOutline(const QImage& picture) {
  int gaps = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (Transparent(picture, x, y)) continue;
      const bool onBorder = Transparent(picture, x - 1, y) || Transparent(picture, x + 1, y) ||
                            Transparent(picture, x, y - 1) || Transparent(picture, x, y + 1);
      if (onBorder && picture.pixel(x, y) != qRgb(0, 0, 0)) ++gaps;
    }
  }
  return gaps;
}

TEST(IconSet, EveryThemeSizeIsAPictureOfThatSize) {
  for (const int size : kSizes) {
    const QImage icon = IconFile(size);
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
  }
}

TEST(IconSet, At32TheIconIsTheDesignItself) {
  const QImage design = Design();
  const QImage icon = IconFile(32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(Normalised(icon.pixel(x, y)), Normalised(design.pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(IconSet, WholeEnlargementsTurnEachDesignPixelIntoASolidSquare) {
  const QImage design = Design();
  for (const int factor : {2, 4, 8}) {
    const QImage icon = IconFile(32 * factor);
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        ASSERT_EQ(Normalised(icon.pixel(x, y)), Normalised(design.pixel(x / factor, y / factor)))
            << "factor " << factor << " at " << x << "," << y;
      }
    }
  }
}

TEST(IconSet, EverySizeUsesOnlyTheDesignColoursAndKeepsItsBlackOutline) {
  const QImage design = Design();
  ASSERT_EQ(GapsInOutline(design), 0);
  const QSet<QRgb> palette = Colours(design);
  for (const int size : kSizes) {
    const QImage icon = IconFile(size);
    for (const QRgb colour : Colours(icon)) {
      EXPECT_TRUE(palette.contains(colour)) << size << ": blended colour " << std::hex << colour;
    }
    EXPECT_EQ(GapsInOutline(icon), 0) << size;
    // The body fills most of the square: no size is a shrunken copy.
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) opaque += !Transparent(icon, x, y);
    }
    EXPECT_GT(opaque, size * size * 6 / 10) << size;
  }
}

TEST(IconSet, TheSvgPaintsExactlyTheDesign) {
  QFile file(kThemeRoot + QStringLiteral("scalable/apps/") + kId + QStringLiteral(".svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&file);
  QImage painted(32, 32, QImage::Format_ARGB32);
  painted.fill(Qt::transparent);
  QPainter painter(&painted);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  int rectangles = 0;
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = svg.attributes();
    if (svg.name() == u"svg") {
      EXPECT_EQ(attributes.value(QStringLiteral("viewBox")), u"0 0 32 32");
      EXPECT_EQ(attributes.value(QStringLiteral("shape-rendering")), u"crispEdges");
    } else if (svg.name() == u"rect") {
      ++rectangles;
      EXPECT_FALSE(attributes.hasAttribute(QStringLiteral("fill-opacity")));
      painter.fillRect(attributes.value(QStringLiteral("x")).toInt(),
                       attributes.value(QStringLiteral("y")).toInt(),
                       attributes.value(QStringLiteral("width")).toInt(),
                       attributes.value(QStringLiteral("height")).toInt(),
                       QColor(attributes.value(QStringLiteral("fill")).toString()));
    }
  }
  painter.end();
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_GT(rectangles, 0);

  const QImage design = Design();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(Normalised(painted.pixel(x, y)), Normalised(design.pixel(x, y))) << x << "," << y;
    }
  }
}

}  // namespace
