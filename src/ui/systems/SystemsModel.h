#pragma once
// The systems list's rows: one per system of the last load (or the one
// placeholder row), with whether its local file exists; the first column's
// icon tells downloaded or not and own, another author's or no author.
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "online/SystemsCatalogue.h"

namespace zircon {

struct SystemRow {
    SystemRecord record;
    bool downloaded = false;
    bool mine = false;
    bool local = false;  // a file of this computer the catalogue did not list (built here, or fetched before)
};

inline constexpr int kSystemsColumns = 11;
QStringList systemsColumnCaptions();
QString systemsCellText(const SystemRow& row, int column);

class SystemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SystemsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<SystemRow>& rows() const { return m_rows; }
    void setRows(std::vector<SystemRow> rows);
    // Adds or replaces (by id) one row.
    void putRow(const SystemRow& row);
    void removeId(int id);
    void setDownloaded(int id, bool downloaded);
    int rowOf(int id) const;

private:
    std::vector<SystemRow> m_rows;
};

}  // namespace zircon
