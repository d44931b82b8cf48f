#pragma once
// "Параметры поля": the heading, alignment and width of one exported column.
#include <QDialog>

#include "core/ExportParams.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zircon {

class TFormExpExcelParam : public QDialog {
    Q_OBJECT
public:
    explicit TFormExpExcelParam(const ExportField& field, QWidget* parent = nullptr);

    // The field with the dialog's caption, alignment and width (two
    // fraction digits).
    ExportField field() const;

    QLineEdit* captionEdit() const { return m_caption; }
    QComboBox* alignmentBox() const { return m_alignment; }
    QDoubleSpinBox* widthEdit() const { return m_width; }

private:
    ExportField m_field;
    QLineEdit* m_caption;
    QComboBox* m_alignment;
    QDoubleSpinBox* m_width;
};

}  // namespace zircon
