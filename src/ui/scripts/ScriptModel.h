#pragma once
// The virtual model of the script list `lvScript`: one row per line of the
// working script, nine columns, each cell composed on demand from the line.
#include <QAbstractTableModel>

namespace zircon {

class TStatList;
class WorkingScript;

class ScriptModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ScriptModel(const WorkingScript& script, const TStatList& statList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // After a change of the script: a new line count resets the rows (and
    // with them the selection); the same count repaints every cell, so a
    // line edited or moved in place keeps the selection where it was.
    void refresh();

private:
    const WorkingScript& m_script;
    const TStatList& m_statList;
    int m_rows = 0;
};

}  // namespace zircon
