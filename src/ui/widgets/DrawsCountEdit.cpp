/*
 * A spin box holding a draw count from 1 to the maximum, whose Enter or Return key also sends
 * entered.
 */
#include "ui/widgets/DrawsCountEdit.h"

#include <QKeyEvent>

#include "core/Tr.h"

namespace zircon {

DrawsCountEdit::DrawsCountEdit(const QString& name, int maximum, int value, QWidget* parent) : QSpinBox(parent)
{
    setObjectName(name);
    setRange(1, maximum);
    setValue(value);
    setToolTip(zircon::tr("Количество тиражей, использующихся для расчета статистики"));
    setStatusTip(toolTip());
    setMinimumWidth(90);
}

void DrawsCountEdit::keyPressEvent(QKeyEvent* event)
{
    // The signal goes out first, then the spin box still handles the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit entered();
    QSpinBox::keyPressEvent(event);
}

}  // namespace zircon
