/*
 * Builds and reads back the column-parameters dialog for one export field. The constructor copies
 * the field, fills a caption edit, an alignment box and a width spin box from it, and wires OK and
 * Cancel to the dialog's accept and reject. `field()` then starts from that stored copy and
 * overwrites only the three edited values, so the field's other members pass through unchanged.
 */
#include "ui/export/TFormExpExcelParam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

TFormExpExcelParam::TFormExpExcelParam(const ExportField& field, QWidget* parent) : QDialog(parent), m_field(field)
{
    setObjectName(QStringLiteral("TFormExpExcelParam"));
    setWindowTitle(zircon::tr("Параметры поля"));
    m_caption = new QLineEdit(field.caption, this);
    m_caption->setObjectName(QStringLiteral("edCaption"));
    m_alignment = new QComboBox(this);
    m_alignment->setObjectName(QStringLiteral("cbAlignment"));
    // Items are added in index order, so an item's position is the alignment number that
    // `field.alignment` stores and `currentIndex()` returns.
    for (int a = 0; a < kExportAlignmentCount; ++a)
        m_alignment->addItem(exportAlignmentName(a));
    m_alignment->setCurrentIndex(field.alignment);
    m_width = new QDoubleSpinBox(this);
    m_width->setObjectName(QStringLiteral("edWidth"));
    m_width->setDecimals(2);
    // A stored width outside 0..255 is clamped by the spin box when set below, so it comes back
    // clamped.
    m_width->setRange(0, 255);
    // The field keeps its width as text, so it is parsed into a number for the spin box.
    m_width->setValue(readExportWidth(field.width));
    auto* form = new QFormLayout;
    form->addRow(zircon::tr("Заголовок столбца:"), m_caption);
    form->addRow(zircon::tr("Выравнивание данных:"), m_alignment);
    form->addRow(zircon::tr("Ширина:"), m_width);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

ExportField TFormExpExcelParam::field() const
{
    // Starts from the copy taken in the constructor, so members the dialog does not edit come back
    // as they were.
    ExportField f = m_field;
    f.caption = m_caption->text();
    f.alignment = m_alignment->currentIndex();
    // The width goes back to text form. With two decimals, a typed 12.345 is held as 12.35.
    f.width = exportWidthText(m_width->value());
    return f;
}

}  // namespace zircon
