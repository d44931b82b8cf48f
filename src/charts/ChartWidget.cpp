/*
 * Draws a ChartData with Qt Charts and keeps its value marks readable. setData and clear replace
 * the stored data and call rebuild, which discards every series and axis, picks a category axis
 * (bars) or a value axis (lines and points), sets the ranges and adds one chart series per data
 * series in the same order. That shared order lets setBoxMarksVisible and markShown index chart
 * series by data-series index. thinMarks runs after every rebuild, after each change of the marks
 * box and on every plot-area change, hiding marks that would overlap ones already placed.
 */
#include "charts/ChartWidget.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QCursor>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zircon {
namespace {

QColor colourOf(std::uint32_t rgb)
{
    // Takes a packed 0xRRGGBB value; any top byte is ignored, so 0xFF8000 gives red 255, green
    // 128, blue 0.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// A round marker filled with the line's colour inside an outline of its own.
QImage markerImage(int size, const QColor& fill, const QColor& outline)
{
    // Two pixels wider than the marker so the outline fits; size 6 gives an 8×8 image, and sizes
    // under 2 are raised to 2. The half-pixel offset puts the 1-pixel outline on whole pixels.
    const int side = std::max(size, 2) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRect(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    return image;
}

// Checks the x values only, across every series; any fraction sends the axis to setRange instead
// of setWholeRange.
bool wholeNumbers(const ChartData& data)
{
    for (const ChartSeries& s : data.series)
        for (const ChartPoint& p : s.points)
            if (p.x != std::floor(p.x))
                return false;
    return true;
}

// A step of 1, 2 or 5 times a power of ten giving about `ticks` intervals.
double niceStep(double span, int ticks)
{
    // Example: span 37 with 8 ticks gives raw 4.625 and power 1, so the step is 5; span 99 gives
    // raw 12.375, power 10 and a step of 20.
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// Values: a little room around the points, labels at round numbers.
void setRange(QValueAxis* axis, double lo, double hi)
{
    // Catches NaN and the case of no points at all, where rebuild leaves lo at +infinity and hi at
    // -infinity.
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    }
    // A single value would give a zero-width axis; 5 becomes 4..6.
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    // 5% of the span on each side: 0..100 becomes 0..105 (the floor stays 0), then
    // applyNiceNumbers rounds the ends outward.
    const double pad = (hi - lo) * 0.05;
    // Counts and other values that are never negative keep 0 as the floor.
    axis->setRange(lo >= 0 ? std::max(0.0, lo - pad) : lo - pad, hi + pad);
    axis->applyNiceNumbers();
    // Small shares (a list's part of the full set) would all read "0.00".
    if (hi - lo < 0.1)
        axis->setLabelFormat(QStringLiteral("%.3g"));
}

// Whole numbers on the x axis (draw numbers, sums, match counts): ticks on
// whole numbers from the first point, labels without decimals.
void setWholeRange(QValueAxis* axis, double lo, double hi)
{
    // Same no-points guard as setRange; equal ends need no widening here because the span given to
    // niceStep is at least 1.
    if (!(lo <= hi)) {
        lo = 0;
        hi = 1;
    }
    // Example 1..100: niceStep(99, 8) is 20, pad is 1.98, the range is -0.98..101.98 and ticks
    // fall on 1, 21, 41, ... because the anchor is the first x. A single value gives step 0.2,
    // rounded to 0, raised to 1.
    const double step = std::max(1.0, std::round(niceStep(std::max(hi - lo, 1.0), 8)));
    const double pad = std::max(0.5, (hi - lo) * 0.02);
    axis->setRange(lo - pad, hi + pad);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(lo);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

// Up to this many bars name every bar; more name every 2nd, 5th, 10th, ...
// so the names stay readable instead of being cut to "...".
constexpr int kMaxNamedBars = 24;

// Picks the smallest step that leaves at most 24 names: 100 bars try 1 (100 names), 2 (50), then 5
// (20) and take 5. Past 24000 bars the step is the rounded-up quotient.
int barNameStep(int bars)
{
    static constexpr int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (int step : kSteps)
        if ((bars + step - 1) / step <= kMaxNamedBars)
            return step;
    return (bars + kMaxNamedBars - 1) / kMaxNamedBars;
}

// One minor tick between each pair of major ones, drawn as light grey dash-dot grid lines.
void styleMinorTicks(QValueAxis* axis)
{
    axis->setMinorTickCount(1);
    QPen minor = axis->minorGridLinePen();
    minor.setStyle(Qt::DashDotLine);
    minor.setColor(QColor(0xD8, 0xD8, 0xD8));
    axis->setMinorGridLinePen(minor);
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    // A name cut short to fit the legend shows whole under the pointer.
    chart()->legend()->setShowToolTips(true);
    chart()->setTitle(QString());
    // Resizing moves every mark, so the overlap test is redone whenever the plot area changes.
    connect(chart(), &QChart::plotAreaChanged, this, &ChartWidget::thinMarks);
}

bool ChartWidget::markShown(int series, int point) const
{
    // Bar series are not QXYSeries, so their marks always report false here.
    const auto all = chart()->series();
    if (series < 0 || series >= all.size())
        return false;
    const auto* line = qobject_cast<const QXYSeries*>(all[series]);
    if (!line || !line->pointLabelsVisible() || point < 0 || point >= line->count())
        return false;
    const QVariant shown = line->pointConfiguration(point).value(QXYSeries::PointConfiguration::LabelVisibility);
    // No per-point setting means the series-wide visibility applies, which is on at this point.
    return !shown.isValid() || shown.toBool();
}

void ChartWidget::thinMarks()
{
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    // Before the first layout the plot area is empty and mapToPosition would give meaningless
    // places.
    if (plot.isEmpty())
        return;
    // Greedy placement: boxes kept so far, in series order and then point order, so an earlier
    // mark always wins over a later overlapping one.
    std::vector<QRectF> taken;
    for (QAbstractSeries* abstract : c->series()) {
        auto* line = qobject_cast<QXYSeries*>(abstract);
        // Series with marks off are skipped and take no room, so their hidden marks never push
        // others out.
        if (!line || !line->pointLabelsVisible())
            continue;
        const QFontMetricsF metrics(line->pointLabelsFont());
        // The box sits above the marker: half the marker size plus 2 pixels over the point.
        const qreal lift = line->markerSize() / 2 + 2;
        const QList<QPointF> points = line->points();
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The mark stands centred above its point, as the chart draws it.
            const QPointF at = c->mapToPosition(points[i], line);
            // The width is measured on QString::number of y, matching the @yPoint format set in
            // rebuild.
            const QString text = QString::number(points[i].y());
            const qreal w = metrics.horizontalAdvance(text);
            const QRectF box(at.x() - w / 2, at.y() - lift - metrics.height(), w, metrics.height());
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); });
            if (free)
                taken.push_back(box);
            // A point without its own setting shows its mark: only a change
            // is written.
            const QVariant was = line->pointConfiguration(int(i)).value(QXYSeries::PointConfiguration::LabelVisibility);
            // A mark hidden earlier is shown again as soon as its box is free, e.g. after the
            // chart grows.
            if ((!was.isValid() || was.toBool()) != free)
                line->setPointConfiguration(int(i), QXYSeries::PointConfiguration::LabelVisibility, free);
        }
    }
}

void ChartWidget::setData(const ChartData& data)
{
    // A full rebuild follows; the view keeps its own copy, so later changes to the caller's data
    // have no effect.
    m_data = data;
    rebuild();
}

void ChartWidget::clear()
{
    m_data = ChartData{};
    rebuild();
}

void ChartWidget::setBoxMarksVisible(bool visible)
{
    // Stored so the next rebuild honours it; the loop below changes the existing series without
    // rebuilding.
    m_boxMarks = visible;
    const auto all = chart()->series();
    // Relies on rebuild adding exactly one chart series per data series in order; the size check
    // guards a mismatch.
    for (size_t i = 0; i < m_data.series.size() && i < size_t(all.size()); ++i) {
        const ChartSeries& s = m_data.series[i];
        // Series that ignore the box, or that have more than kMaxMarkedPoints points, are left as
        // rebuild made them.
        if (!s.marksFollowBox || s.points.size() > kMaxMarkedPoints)
            continue;
        if (auto* line = qobject_cast<QXYSeries*>(all[qsizetype(i)]))
            line->setPointLabelsVisible(visible);
        else if (auto* bars = qobject_cast<QBarSeries*>(all[qsizetype(i)]))
            bars->setLabelsVisible(visible);
    }
    // Newly shown marks may overlap, so placement is redone.
    thinMarks();
}

void ChartWidget::rebuild()
{
    QChart* c = chart();
    // removeAllSeries deletes the series; the axes are then detached one by one so the new axes
    // start fresh.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);

    // Any category or any Bar series switches the whole chart to bars: every series is then drawn
    // as bars and x values are ignored.
    const bool bars = !m_data.categories.isEmpty()
                      || std::any_of(m_data.series.begin(), m_data.series.end(),
                                     [](const ChartSeries& s) { return s.kind == ChartSeries::Kind::Bar; });
    // Bounds start at +infinity and -infinity, so with no points they stay crossed and the range
    // helpers fall back to 0..1.
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
    double ylo = xlo, yhi = -xlo;
    for (const ChartSeries& s : m_data.series)
        for (const ChartPoint& p : s.points) {
            xlo = std::min(xlo, p.x);
            xhi = std::max(xhi, p.x);
            ylo = std::min(ylo, p.y);
            yhi = std::max(yhi, p.y);
        }

    auto* yAxis = new QValueAxis(c);
    yAxis->setTitleText(m_data.yTitle);
    styleMinorTicks(yAxis);
    c->addAxis(yAxis, Qt::AlignLeft);
    QAbstractAxis* xAxis = nullptr;
    if (bars)
        ylo = std::min(ylo, 0.0);  // bars grow from 0
    // More than 24 categories: a QCategoryAxis names only every step-th bar instead of letting
    // QBarCategoryAxis shorten every name.
    if (bars && m_data.categories.size() > kMaxNamedBars) {
        // Bar i stands at i: the 1st bar and every step-th one keep their names.
        auto* named = new QCategoryAxis(c);
        named->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Bar i is centred at i, so -0.5..n-0.5 spans all bars with half a bar of room at each
        // end.
        named->setRange(-0.5, double(m_data.categories.size()) - 0.5);
        named->setGridLineVisible(false);
        const int step = barNameStep(int(m_data.categories.size()));
        // With step 5 the named indices are 0, 4, 9, 14, ..., that is the 1st, 5th, 10th, 15th
        // bars.
        for (qsizetype i = 0; i < m_data.categories.size(); ++i)
            if (i == 0 || (i + 1) % step == 0)
                named->append(m_data.categories[i], double(i));
        xAxis = named;
    } else if (bars) {
        auto* categories = new QBarCategoryAxis(c);
        categories->append(m_data.categories);
        xAxis = categories;
    } else {
        auto* values = new QValueAxis(c);
        // An explicit x range is used as given, with no padding or nice numbers.
        if (m_data.xRange) {
            values->setRange(m_data.xRange->first, m_data.xRange->second);
            if (m_data.xRange->second - m_data.xRange->first < 0.1)
                values->setLabelFormat(QStringLiteral("%.3g"));
        } else if (wholeNumbers(m_data))
            setWholeRange(values, xlo, xhi);
        else
            setRange(values, xlo, xhi);
        styleMinorTicks(values);
        xAxis = values;
    }
    xAxis->setTitleText(m_data.xTitle);
    c->addAxis(xAxis, Qt::AlignBottom);
    // The y axis is ranged after bars lowered ylo to 0, so bars always start from the axis floor.
    if (m_data.yRange)
        yAxis->setRange(m_data.yRange->first, m_data.yRange->second);
    else
        setRange(yAxis, ylo, yhi);

    for (const ChartSeries& s : m_data.series) {
        // Marks need the series' own flag, the marks box when the series follows it, and no more
        // than kMaxMarkedPoints points.
        const bool marks = s.showMarks && (!s.marksFollowBox || m_boxMarks) && s.points.size() <= kMaxMarkedPoints;
        if (bars) {
            auto* set = new QBarSet(s.title);
            // Only y values are used, one per category slot in point order.
            for (const ChartPoint& p : s.points)
                set->append(p.y);
            // A colour of 0 keeps the theme's colour for this series.
            if (s.colour != 0)
                set->setColor(colourOf(s.colour));
            auto* series = new QBarSeries(c);
            series->append(set);
            series->setName(s.title);
            series->setLabelsVisible(marks);
            c->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            continue;
        }
        if (s.kind == ChartSeries::Kind::Points) {
            auto* scatter = new QScatterSeries(c);
            scatter->setName(s.title);
            for (const ChartPoint& p : s.points)
                scatter->append(p.x, p.y);
            // Marker size 0 or below falls back to 8.
            scatter->setMarkerSize(s.markerSize > 0 ? s.markerSize : 8);
            if (s.colour != 0) {
                scatter->setColor(colourOf(s.colour));
                scatter->setBorderColor(colourOf(s.colour).darker(130));
            }
            c->addSeries(scatter);
            scatter->attachAxis(xAxis);
            scatter->attachAxis(yAxis);
            // Hovering a point names it: the label of the nearest point of
            // this series (points may lie on one another).
            const std::vector<ChartPoint> points = s.points;
            connect(scatter, &QScatterSeries::hovered, this, [this, points](const QPointF& at, bool state) {
                if (!state) {
                    QToolTip::hideText();
                    return;
                }
                QStringList names;
                for (const ChartPoint& p : points)
                    if (std::abs(p.x - at.x()) <= 1e-12 * std::max(1.0, std::abs(p.x)) && std::abs(p.y - at.y()) <= 1e-12)
                        names.append(p.label);
                QToolTip::showText(QCursor::pos(), names.join(u'\n'), this);
            });
            continue;
        }
        auto* series = new QLineSeries(c);
        series->setName(s.title);
        for (const ChartPoint& p : s.points)
            series->append(p.x, p.y);
        c->addSeries(series);
        QPen pen = series->pen();
        if (s.colour != 0)
            pen.setColor(colourOf(s.colour));
        // The pen is taken from the series after addSeries so the theme's colour stays unless one
        // is given.
        pen.setWidth(s.lineWidth);
        series->setPen(pen);
        if (s.markerSize > 0) {
            series->setPointsVisible(true);
            series->setMarkerSize(s.markerSize);
            // With an outline colour the markers are drawn as a prepared image filled in the
            // line's colour.
            if (s.markerOutline != 0)
                series->setLightMarker(markerImage(s.markerSize, pen.color(), colourOf(s.markerOutline)));
        }
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        // Unclipped, a mark above the top point still shows outside the plot area.
        series->setPointLabelsClipping(false);
        series->setPointLabelsVisible(marks);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        // The series is still drawn; only its legend entry is hidden.
        if (!s.inLegend)
            for (QLegendMarker* marker : c->legend()->markers(series))
                marker->setVisible(false);
    }
    thinMarks();
}

}  // namespace zircon
