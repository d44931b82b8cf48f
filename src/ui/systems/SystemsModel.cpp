/*
 * Supplies the table model behind the systems list: the rows live in one vector owned by the
 * model, cell texts come from systemsCellText, header captions from systemsColumnCaptions, and
 * column 0 carries a drawn icon. setRows replaces the whole list with a model reset, while putRow,
 * removeId and setDownloaded change a single row found by id and emit the matching insert, remove
 * or dataChanged signals so attached views and proxies stay in step. Ids are found by a linear
 * search. A row with a negative id is a placeholder, which shows no numbers and no icon.
 */
#include "ui/systems/SystemsModel.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "core/Tr.h"
#include "online/CatalogueReply.h"
#include "systems/SystemFolder.h"

namespace zircon {
namespace {

// A sheet: filled when the system is on this computer; its colour blue for
// an own system, grey for another author's, white for one without an author
// e-mail.
QIcon systemIcon(bool downloaded, int owner)
{
    // Icons are cached in a static array indexed by [downloaded][owner], so owner must be 0, 1 or
    // 2. A null QIcon marks a slot not drawn yet, so each of the six variants is painted once and
    // then shared by every model.
    static const QColor fills[3] = {QColor(0x40, 0x80, 0xE0), QColor(0xA0, 0xA0, 0xA0), QColor(0xFF, 0xFF, 0xFF)};
    static QIcon icons[2][3];
    QIcon& icon = icons[downloaded ? 1 : 0][owner];
    if (icon.isNull()) {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.setBrush(fills[owner]);
        // The half-pixel origin puts the one-pixel outline on pixel centres, so it stays sharp
        // under antialiasing.
        painter.drawRect(QRectF(2.5, 1.5, 9, 11));
        if (downloaded) {
            // The downloaded variant adds a 2 px green check mark over the sheet.
            painter.setPen(QPen(QColor(0x00, 0x90, 0x00), 2));
            painter.drawLine(QPointF(4, 8), QPointF(6.5, 11));
            painter.drawLine(QPointF(6.5, 11), QPointF(11, 4));
        }
        icon = QIcon(p);
    }
    return icon;
}

// An invalid time, such as a system never downloaded, gives an empty cell instead of formatted
// text.
QString dateText(const QDateTime& t)
{
    return t.isValid() ? catalogueDateText(t) : QString();
}

}  // namespace

QStringList systemsColumnCaptions()
{
    return {tr("Название"),      tr("Автор"),  tr("Числа"),    tr("Блок"),        tr("Комбинаций"), tr("Дата создания"),
            tr("Статус"),        tr("Загрузок"), tr("Последняя"), tr("Комментарии"), tr("Ссылка")};
}

QString systemsCellText(const SystemRow& row, int column)
{
    const SystemRecord& r = row.record;
    // A placeholder row keeps its title and author texts but leaves every numeric column blank.
    const bool placeholder = r.id < 0;
    switch (column) {
    case 0: return r.title;
    case 1: return r.author;
    // Zero-padded to two digits, so 7 shows as "07".
    case 2: return placeholder ? QString() : QString::number(r.nums).rightJustified(2, u'0');
    case 3: return placeholder ? QString() : QString::number(r.block);
    case 4: return placeholder ? QString() : QString::number(r.csize);
    case 5: return dateText(r.created);
    // A local file's origin text wins over the downloaded mark; a catalogue row not on this
    // computer shows nothing.
    case 6: return row.local ? localSystemOrigin(r) : row.downloaded ? tr("Загружена") : QString();
    case 7: return placeholder ? QString() : QString::number(r.downloads);
    case 8: return dateText(r.lastDownload);
    // Line breaks become spaces on a copy, so the cell stays one line and the record itself is
    // unchanged.
    case 9: return QString(r.description).replace(u'\r', u' ').replace(u'\n', u' ');
    case 10: return r.url;
    default: return {};
    }
}

SystemsModel::SystemsModel(QObject* parent) : QAbstractTableModel(parent) {}

int SystemsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SystemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kSystemsColumns;
}

QVariant SystemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_rows.size())
        return {};
    const SystemRow& row = m_rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return systemsCellText(row, index.column());
    // Owner index: 0 for an own system; otherwise 2 when the author e-mail is blank after
    // trimming, else 1.
    if (role == Qt::DecorationRole && index.column() == 0 && row.record.id >= 0)
        return systemIcon(row.downloaded, row.mine ? 0 : row.record.authorMail.trimmed().isEmpty() ? 2 : 1);
    // The numeric columns 2, 3, 4 and 7 are right-aligned.
    if (role == Qt::TextAlignmentRole && (index.column() == 2 || index.column() == 3 || index.column() == 4 ||
                                          index.column() == 7))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SystemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() returns an empty string for a section past the caption list.
    return systemsColumnCaptions().value(section);
}

void SystemsModel::setRows(std::vector<SystemRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SystemsModel::rowOf(int id) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].record.id == id)
            return static_cast<int>(i);
    return -1;
}

void SystemsModel::putRow(const SystemRow& row)
{
    // A known id is replaced in place and all its columns are reported changed; an unknown id is
    // appended as the last row.
    const int at = rowOf(row.record.id);
    if (at >= 0) {
        m_rows[static_cast<size_t>(at)] = row;
        emit dataChanged(index(at, 0), index(at, kSystemsColumns - 1));
        return;
    }
    const int n = static_cast<int>(m_rows.size());
    beginInsertRows({}, n, n);
    m_rows.push_back(row);
    endInsertRows();
}

void SystemsModel::removeId(int id)
{
    const int at = rowOf(id);
    if (at < 0)
        return;
    // An id not in the list is ignored.
    beginRemoveRows({}, at, at);
    m_rows.erase(m_rows.begin() + at);
    endRemoveRows();
}

void SystemsModel::setDownloaded(int id, bool downloaded)
{
    const int at = rowOf(id);
    if (at < 0)
        return;
    m_rows[static_cast<size_t>(at)].downloaded = downloaded;
    // All columns are reported changed because both the icon in column 0 and the status in column
    // 6 depend on this flag.
    emit dataChanged(index(at, 0), index(at, kSystemsColumns - 1));
}

}  // namespace zircon
