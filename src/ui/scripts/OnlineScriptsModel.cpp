/*
 * Serves the online catalogue as a flat table for a sorted view. setEntries swaps the whole list
 * with a model reset, while putEntry and removeEntry change one row found by id through rowOf,
 * sending the matching insert, change or remove signals so a proxy above stays in step. Cell text
 * and header captions come from the shared catalogue column helpers, and column 0 also carries an
 * icon for the entry's public flag.
 */
#include "ui/scripts/OnlineScriptsModel.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "shell/CatalogueColumns.h"

namespace zircon {
namespace {

// A round mark: green for a script every user sees, amber for a private one.
QIcon visibilityIcon(bool isPublic)
{
    // Built once, on the first call, by running both lambdas; index 0 is the amber private mark
    // and index 1 the green public one, so a QGuiApplication must already exist when the first
    // cell is painted.
    static const QIcon icons[2] = {
        [] {
            QPixmap p(14, 14);
            p.fill(Qt::transparent);
            QPainter painter(&p);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(0x80, 0x50, 0x00));
            painter.setBrush(QColor(0xF0, 0xA0, 0x20));
            painter.drawRoundedRect(QRectF(2.5, 5.5, 9, 7), 1.5, 1.5);
            painter.setBrush(Qt::NoBrush);
            // Qt takes arc angles in sixteenths of a degree, so 0 to 180*16 draws the upper
            // half-arc above the rounded body.
            painter.drawArc(QRectF(4.5, 1.5, 5, 7), 0, 180 * 16);
            return QIcon(p);
        }(),
        [] {
            QPixmap p(14, 14);
            p.fill(Qt::transparent);
            QPainter painter(&p);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(0x00, 0x60, 0x00));
            painter.setBrush(QColor(0x30, 0xB0, 0x30));
            painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
            return QIcon(p);
        }(),
    };
    return icons[isPublic ? 1 : 0];
}

}  // namespace

OnlineScriptsModel::OnlineScriptsModel(QObject* parent) : QAbstractTableModel(parent) {}

int OnlineScriptsModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; an entry never has children, which keeps the model a plain
    // table.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int OnlineScriptsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCatalogueColumns;
}

QVariant OnlineScriptsModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index left over from before a reset that shrank the list.
    if (!index.isValid() || size_t(index.row()) >= m_entries.size())
        return {};
    const CatalogueEntry& e = m_entries[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return catalogueCellText(e, index.column());
    if (role == Qt::DecorationRole && index.column() == 0)
        return visibilityIcon(e.isPublic);
    // Columns 7 to 10 inclusive are right-aligned; all other columns keep the view's default
    // alignment.
    if (role == Qt::TextAlignmentRole && index.column() >= 7 && index.column() <= 10)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant OnlineScriptsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // QStringList::value returns an empty string for a section past the captions, so a bad section
    // yields a blank header, not a crash.
    return catalogueColumnCaptions().value(section);
}

void OnlineScriptsModel::setEntries(std::vector<CatalogueEntry> entries)
{
    // A reset makes attached views and proxies drop their rows and selection before the vector is
    // swapped.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int OnlineScriptsModel::rowOf(int id) const
{
    // A linear scan that stops at the first match, so with duplicate ids putEntry and removeEntry
    // only ever touch the earliest row.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == id)
            return int(i);
    return -1;
}

void OnlineScriptsModel::putEntry(const CatalogueEntry& entry)
{
    const int row = rowOf(entry.id);
    if (row >= 0) {
        m_entries[size_t(row)] = entry;
        // The whole row is reported changed, from column 0 to the last, since any field of the
        // entry may differ.
        emit dataChanged(index(row, 0), index(row, kCatalogueColumns - 1));
        return;
    }
    // A new id is appended at the end; the view's proxy, not this model, puts it in sorted order.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size()));
    m_entries.push_back(entry);
    endInsertRows();
}

void OnlineScriptsModel::removeEntry(int id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

}  // namespace zircon
