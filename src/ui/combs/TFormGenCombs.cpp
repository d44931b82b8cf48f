/*
 * Builds and runs the dialog that picks how a new combination list is made: a mode combo whose
 * index is the stored mode byte, a text field for the user's numbers or a file name, a file
 * button, an error line and a "store as default" box. setSettings loads a mode and text,
 * modeChanged enables the field and the file button for the chosen mode, and accept checks the
 * numbers before the dialog closes. Callers read mode(), parameter() and storeAsDefault() after
 * the dialog is accepted.
 */
#include "ui/combs/TFormGenCombs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "core/Tr.h"
#include "ui/combs/CombsCommands.h"
#include "ui/widgets/FileDialogs.h"
#include "workbench/CombGeneration.h"

namespace zircon {

namespace {

// The order is the mode byte: the caption at index i is combo item i and is cast to GenerationMode
// by accept and modeChanged, so entries must not be reordered or removed without the enum.
const char* const kModeCaptions[] = {
    ZT("Полный список (все возможные для данного лото варианты)"),
    ZT("Мои числа - должно присутствовать любое из указанных"),
    ZT("Мои числа - комбинации только из списка указанных"),
    ZT("Мои числа - исключить комбинации с любым из указанных"),
    ZT("Загрузить список из заранее подготовленного CSV-файла"),
};
// Upper bound used by setSettings to reject stored mode bytes that have no combo item.
constexpr int kModeCount = static_cast<int>(std::size(kModeCaptions));

}  // namespace

TFormGenCombs::TFormGenCombs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormGenCombs"));
    setWindowTitle(zircon::tr("Создание нового списка комбинаций"));

    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cbMode"));
    for (const char* caption : kModeCaptions)
        m_mode->addItem(zircon::tr(caption));

    m_parameter = new QLineEdit(this);
    m_parameter->setObjectName(QStringLiteral("edParams"));
    m_parameter->setMaxLength(255);
    m_parameter->setToolTip(zircon::tr(
        "Список \"моих чисел\" через точку с запятой или имя файла для режима \"Загрузка из файла\""));
    m_parameter->setStatusTip(m_parameter->toolTip());

    m_file = new QToolButton(this);
    m_file->setObjectName(QStringLiteral("btnFile"));
    m_file->setText(QStringLiteral("..."));
    m_file->setToolTip(zircon::tr("Выбор файла"));
    m_file->setStatusTip(m_file->toolTip());

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("lbError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_error->hide();
    // textEdited fires only on user typing, not on setText, so the error disappears as soon as the
    // user touches the numbers but stays after a file is put in by chooseCombsFile.
    connect(m_parameter, &QLineEdit::textEdited, m_error, &QLabel::hide);

    m_default = new QCheckBox(zircon::tr("Сохранить эти параметры для генерации комбинаций \"по умолчанию\""), this);
    m_default->setObjectName(QStringLiteral("cbSaveDefault"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setToolTip(zircon::tr("Создать список возможных комбинаций"));
    m_ok->setStatusTip(m_ok->toolTip());
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormGenCombs::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormGenCombs::reject);

    auto* modeLabel = new QLabel(zircon::tr("Режим генерации списка комбинаций:"), this);
    modeLabel->setBuddy(m_mode);
    auto* parameterLabel = new QLabel(zircon::tr("Мои числа или имя файла для загрузки:"), this);
    parameterLabel->setBuddy(m_parameter);

    auto* parameterRow = new QHBoxLayout;
    parameterRow->addWidget(m_parameter, 1);
    parameterRow->addWidget(m_file);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeLabel);
    layout->addWidget(m_mode);
    layout->addWidget(parameterLabel);
    layout->addLayout(parameterRow);
    layout->addWidget(m_error);
    layout->addWidget(m_default);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    connect(m_mode, &QComboBox::currentIndexChanged, this, &TFormGenCombs::modeChanged);
    connect(m_file, &QToolButton::clicked, this, &TFormGenCombs::chooseCombsFile);
    // Puts the dialog in its empty starting state: first mode, empty text, box unticked, field and
    // file button enabled for that mode.
    setSettings(0, QString());
    // Room for the error line is kept, so the dialog does not jump.
    m_error->setText(QStringLiteral(" \n "));
    m_error->show();
    setFixedHeight(sizeHint().height());
    m_error->hide();
    m_error->clear();
}

void TFormGenCombs::accept()
{
    const auto mode = static_cast<GenerationMode>(this->mode());
    // Only the three "my numbers" modes parse the text; the full set and the file mode accept
    // whatever the field holds.
    if (mode == GenerationMode::AnyOfMine || mode == GenerationMode::OnlyMine || mode == GenerationMode::NoneOfMine) {
        if (const std::optional<MyNumbersTypo> typo = findMyNumbersTypo(m_parameter->text())) {
            m_error->setText(typo->reason);
            m_error->show();
            m_parameter->setFocus();
            // The typo's start and length select the word that does not read, so the user can
            // retype it in place.
            m_parameter->setSelection(static_cast<int>(typo->start), static_cast<int>(typo->length));
            return;
        }
    }
    m_error->hide();
    QDialog::accept();
}

void TFormGenCombs::setSettings(uint8_t mode, const QString& parameter)
{
    // A byte with no combo item, for example 7 with five modes, shows the first mode.
    m_mode->setCurrentIndex(mode < kModeCount ? mode : 0);
    m_parameter->setText(parameter);
    m_default->setChecked(false);
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the enabled states would then be left stale.
    modeChanged();
}

uint8_t TFormGenCombs::mode() const
{
    // currentIndex is -1 on an empty combo; clamping to 0 keeps the result a valid byte.
    return static_cast<uint8_t>(std::max(0, m_mode->currentIndex()));
}

QString TFormGenCombs::parameter() const
{
    return m_parameter->text();
}

bool TFormGenCombs::storeAsDefault() const
{
    return m_default->isChecked();
}

void TFormGenCombs::modeChanged()
{
    const auto mode = static_cast<GenerationMode>(this->mode());
    // The numbers field is disabled only for the full set; the file button is enabled only for the
    // file mode.
    m_parameter->setEnabled(mode != GenerationMode::Full);
    m_file->setEnabled(mode == GenerationMode::File);
}

void TFormGenCombs::chooseCombsFile()
{
    const QString file = chooseFile(this, CombsCommands::combsOpenRequest(zircon::tr("Выбор файла")));
    // A cancelled file dialog returns an empty name and leaves the field as it was.
    if (!file.isEmpty())
        m_parameter->setText(file);
}

}  // namespace zircon
