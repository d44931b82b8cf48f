#include "charts/ChartImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>

#include "charts/ChartWidget.h"
#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Tr.h"

namespace zircon {

void writeChartImage(const ChartData& data, const QString& path, QSize size)
{
    ChartWidget chart;
    // Never shown: grabbing a hidden widget sends it the resize it is
    // waiting for, from which the chart takes its geometry.
    chart.resize(size);
    chart.setData(data);
    const QPixmap picture = chart.grab();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw Error(tr("Не удалось построить картинку графика."));
    writeFileAtomically(path, png);
}

}  // namespace zircon
