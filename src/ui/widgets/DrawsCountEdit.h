#pragma once
// The field "how many draws" of the statistics and week pages: a spin box
// whose Enter asks for the computation, besides its value.
#include <QSpinBox>

class QKeyEvent;

namespace zircon {

class DrawsCountEdit : public QSpinBox {
    Q_OBJECT
public:
    // A field named `name` holding 1 .. `maximum`, at `value`.
    DrawsCountEdit(const QString& name, int maximum, int value, QWidget* parent = nullptr);

signals:
    // Enter or Return, sent before the field reads its text (the page reads
    // it itself, so a number typed and entered at once counts).
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zircon
