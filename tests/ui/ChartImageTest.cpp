#include <gtest/gtest.h>

#include <QImage>

#include "charts/ChartImage.h"
#include "core/Error.h"
#include "scripts/SurvivalChart.h"
#include "scripts/SurvivalReport.h"
#include "support/TempDir.h"
#include "core/Lottery.h"

namespace zircon {
namespace {

using test::TempDir;

// How many pixels of the picture have exactly the colour `rgb`.
int pixelsOf(const QImage& image, std::uint32_t rgb)
{
    const QImage flat = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < flat.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x)
            count += (line[x] & 0xFFFFFFu) == rgb;
    }
    return count;
}

SurvivalReport reportOf(bool withStrongVariant)
{
    SurvivalReport report;
    const size_t tenth = static_cast<size_t>(kFullSetSize / 10);
    for (int pass = 1; pass <= 8; ++pass) {
        report.add(1, 1, QStringLiteral("plain"), tenth, pass == 3, pass);
        report.add(1, 2, QStringLiteral("other"), tenth * 2, pass == 4, pass);
        if (withStrongVariant)
            report.add(2, 1, QStringLiteral("strong"), tenth, pass != 5, pass);
    }
    return report;
}

// The CLI's picture is the window's chart drawn off screen: it has the size
// asked, and the variants that beat chance after the correction show in
// their own colour (beyond the legend's mark of it) only when there are such
// variants.
TEST(ChartImage, WritesTheSurvivalChartAsThePictureTheWindowDraws)
{
    TempDir dir;
    int betterPixels[2] = {};
    for (const bool strong : {false, true}) {
        const ChartData chart = survivalChart(reportOf(strong));
        const QString path = dir.file(QStringLiteral("chart.png"));
        writeChartImage(chart, path);
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), kChartImageSize);
        EXPECT_GT(pixelsOf(image, chart.series[SurvivalVariants].colour), 0);
        betterPixels[strong] = pixelsOf(image, chart.series[SurvivalBetterVariants].colour);
    }
    EXPECT_GT(betterPixels[1], betterPixels[0] + 20);
}

TEST(ChartImage, HasTheSizeAsked)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("small.png"));
    writeChartImage(survivalChart(reportOf(false)), path, QSize(640, 480));
    EXPECT_EQ(QImage(path).size(), QSize(640, 480));
}

TEST(ChartImage, AnUnwritablePathThrowsAndWritesNothing)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("missing/chart.png"));
    EXPECT_THROW(writeChartImage(survivalChart(reportOf(true)), path), Error);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace zircon
