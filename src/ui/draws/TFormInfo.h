#pragma once
// "Подробная информация": one draw or one combination as a number matrix in
// channel colours, with the column count to choose, beside the property list
// of the draw's number and date and the value of every listed graph
// statistic for its numbers.
#include <QDialog>

#include "views/DrawInfo.h"

class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace zircon {

class TRSortListView;
class Workspace;

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    // The list is filled at once, with the main window busy meanwhile.
    TFormInfo(Workspace& workspace, const DrawInfoRequest& request, QWidget* parent = nullptr);

    QSpinBox* columnsEdit() const { return m_columns; }
    QTableView* matrix() const { return m_matrix; }
    TRSortListView* properties() const { return m_list; }

private:
    void layOutMatrix();

    Workspace& m_ws;
    DrawInfoRequest m_request;
    QSpinBox* m_columns = nullptr;
    QTableView* m_matrix = nullptr;
    QStandardItemModel* m_matrixModel = nullptr;
    TRSortListView* m_list = nullptr;
    QStandardItemModel* m_listModel = nullptr;
};

}  // namespace zircon
