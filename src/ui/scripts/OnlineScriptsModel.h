#pragma once
// The catalogue list's rows: one per entry of the last load, in the order the
// service sent them (the list's proxy sorts), the first column's icon telling
// public scripts from private ones.
#include <QAbstractTableModel>

#include <vector>

#include "online/ScriptCatalogue.h"

namespace zircon {

class OnlineScriptsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OnlineScriptsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    void setEntries(std::vector<CatalogueEntry> entries);
    // Adds or replaces (by id) one entry.
    void putEntry(const CatalogueEntry& entry);
    void removeEntry(int id);
    // The row of an id, or -1.
    int rowOf(int id) const;

private:
    std::vector<CatalogueEntry> m_entries;
};

}  // namespace zircon
