/*
 * A dialog that edits the parameters of one spreadsheet export: the sheet texts, orientation, base
 * font size, row mode and the column list. The constructor starts from defaults derived from the
 * ExportTable, lays remembered parameters over them when allowed, and fills the widgets; params()
 * reads the widgets back. m_fieldData holds the columns, and showFields rebuilds the tree widget
 * from it after each toggle, move or edit, with m_filling muting itemChanged during the rebuild.
 * The "Параметры" menu loads and saves .exp files, and accept writes the parameters, or just the
 * unticked flag, to the settings section named by the table's form and name before closing.
 */
#include "ui/export/TFormExpExcel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/IniStore.h"
#include "core/Tr.h"
#include "ui/export/TFormExpExcelParam.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

// Shared by loadFromFile and saveToFile.
QString expFilter()
{
    return zircon::tr("Файлы параметров экспорта (*.exp);;Все файлы (*)");
}

}  // namespace

// selectedCount is only shown as the row count in selected mode. remember decides whether
// remembered parameters are read, the checkbox is enabled and the menu button shows.
TFormExpExcel::TFormExpExcel(const ExportTable& table, size_t selectedCount, bool selectedMode, IniStore& settings,
                             bool remember, Host& host, QWidget* parent)
    : QDialog(parent), m_table(table), m_settings(settings), m_host(host), m_selectedCount(selectedCount)
{
    setObjectName(QStringLiteral("TFormExpExcel"));
    setWindowTitle(zircon::tr("Экспорт в Microsoft Excel"));

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("edTitle"));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("edNotes"));
    // Three text lines plus padding.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 12);
    m_showTime = new QCheckBox(zircon::tr("Добавить строку с датой и временем формирования отчета (экспорта)."), this);
    m_showTime->setObjectName(QStringLiteral("cbShowCreateTime"));
    m_sheet = new QLineEdit(this);
    m_sheet->setObjectName(QStringLiteral("edSheetName"));
    m_sheet->setMaxLength(128);
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("cbOrientation"));
    // The index is the stored orientation: 0 leaves it unset, 1 is portrait, 2 is landscape.
    m_orientation->addItems({zircon::tr("Не устанавливать"), zircon::tr("Книжная"), zircon::tr("Альбомная")});
    m_fontSize = new QSpinBox(this);
    m_fontSize->setObjectName(QStringLiteral("edFontSize"));
    m_fontSize->setRange(1, 100);
    m_rowMode = new QComboBox(this);
    m_rowMode->setObjectName(QStringLiteral("cbRowMode"));
    // Index 1 is the selected-rows mode that selectedMode tests.
    m_rowMode->addItems({zircon::tr("Экспортировать все отображенные записи"),
                         zircon::tr("Экспортировать выделенные записи")});
    m_rowCount = new QLabel(this);
    m_rowCount->setObjectName(QStringLiteral("lbRowCount"));
    m_remember = new QCheckBox(zircon::tr("Сохранить параметры экспорта в файле конфигурации"), this);
    m_remember->setObjectName(QStringLiteral("cbRestoreParameters"));

    m_fields = new QTreeWidget(this);
    m_fields->setObjectName(QStringLiteral("lvFields"));
    m_fields->setRootIsDecorated(false);
    m_fields->setHeaderLabels({zircon::tr("Наименование столбца"), zircon::tr("Выравнивание"), zircon::tr("Ширина"),
                               zircon::tr("Физическое поле")});
    m_fields->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_fields->setMinimumHeight(200);

    auto* params = new QPushButton(zircon::tr("Параметры"), this);
    params->setObjectName(QStringLiteral("btParams"));
    auto* menu = new QMenu(params);
    QAction* load = menu->addAction(zircon::tr("Загрузить из файла"), this, [this] { loadFromFile(); });
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = menu->addAction(zircon::tr("Сохранить в файле"), this, [this] { saveToFile(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The actions are also added to the dialog, so their shortcuts work while the menu is closed.
    addAction(load);
    addAction(save);
    params->setMenu(menu);
    auto* up = new QPushButton(zircon::tr("Вверх"), this);
    up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    auto* down = new QPushButton(zircon::tr("Вниз"), this);
    down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    auto* props = new QPushButton(zircon::tr("Свойства"), this);
    props->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(up, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveField(+1); });
    connect(props, &QPushButton::clicked, this, [this] { editField(); });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this] { editField(); });
    // Only check changes in column 0 count, and none while showFields is rebuilding the list.
    connect(m_fields, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_filling && column == 0)
            fieldToggled(m_fields->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    connect(m_rowMode, &QComboBox::currentIndexChanged, this, [this] { showRowCount(); });
    // Loading and saving parameter files follow the remember box.
    connect(m_remember, &QCheckBox::toggled, this, [load, save](bool on) {
        load->setEnabled(on);
        save->setEnabled(on);
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(zircon::tr("Начать экспорт"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QPushButton* saveAs = buttons->addButton(zircon::tr("Сохранить как..."), QDialogButtonBox::ActionRole);
    saveAs->setObjectName(QStringLiteral("btSaveAs"));
    saveAs->setToolTip(zircon::tr("Записать книгу в выбранный файл, не открывая ее"));
    QPushButton* cancel = buttons->addButton(zircon::tr("Закрыть окно"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    // This is the class's own accept, so OK stores the parameters before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormExpExcel::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // "Save as" goes through the same accept, with m_saveAs telling the caller to ask for a file.
    connect(saveAs, &QPushButton::clicked, this, [this] {
        m_saveAs = true;
        accept();
    });

    auto* form = new QFormLayout;
    form->addRow(zircon::tr("Наименование отчета:"), m_title);
    form->addRow(zircon::tr("Дополнительные сведения:"), m_notes);
    form->addRow(QString(), m_showTime);
    form->addRow(zircon::tr("Наименование листа:"), m_sheet);
    form->addRow(zircon::tr("Ориентация страницы:"), m_orientation);
    form->addRow(zircon::tr("Базовый размер шрифта:"), m_fontSize);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_rowMode, 1);
    rows->addWidget(m_rowCount);
    form->addRow(zircon::tr("Число строк:"), rows);
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addWidget(props);
    side->addStretch(1);
    side->addWidget(params);
    auto* list = new QHBoxLayout;
    list->addWidget(m_fields, 1);
    list->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(list, 1);
    layout->addWidget(m_remember);
    layout->addWidget(buttons);
    resize(720, 560);

    // The parameters: the table's defaults, then what is remembered.
    ExportParams p;
    p.sheet.title = table.caption;
    p.sheet.sheetName = table.caption;
    p.sheet.remember = remember;
    // Defaults come first and the remembered parameters are laid over them, so whatever the
    // settings lack keeps the table's values; the partition runs after both.
    p.fields = exportFieldsOf(table.headings, table.pixelWidths, table.alignments);
    if (remember)
        loadExportParams(settings.loadOrEmpty(), exportSection(table.form, table.name), p, ExportStore::Settings);
    partitionExportFields(p.fields);
    m_title->setText(p.sheet.title);
    m_notes->setPlainText(p.sheet.notes);
    m_showTime->setChecked(p.sheet.showCreateTime);
    m_sheet->setText(p.sheet.sheetName);
    m_orientation->setCurrentIndex(p.sheet.orientation);
    m_fontSize->setValue(p.sheet.baseFontSize);
    // The box is ticked only when remembering is allowed and the remembered flag is set.
    m_remember->setChecked(remember && p.sheet.remember);
    m_remember->setEnabled(remember);
    params->setVisible(remember);
    load->setEnabled(m_remember->isChecked());
    save->setEnabled(m_remember->isChecked());
    // The mode chosen by the caller overrides anything remembered.
    m_rowMode->setCurrentIndex(selectedMode ? 1 : 0);
    m_fieldData = p.fields;
    showFields(0);
    showRowCount();
}

void TFormExpExcel::showFields(int select)
{
    // m_filling stays set while setCheckState emits itemChanged for every new item.
    m_filling = true;
    m_fields->clear();
    for (const ExportField& f : m_fieldData) {
        auto* item = new QTreeWidgetItem(
            m_fields, QStringList{f.caption, exportAlignmentName(f.alignment), f.width, f.physical});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, f.exported ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    // An index out of range, for example -1 or the list size, leaves no current item.
    if (select >= 0 && select < m_fields->topLevelItemCount()) {
        m_fields->setCurrentItem(m_fields->topLevelItem(select));
        m_fields->scrollToItem(m_fields->topLevelItem(select));
    }
}

void TFormExpExcel::fieldToggled(int row, bool on)
{
    // A row outside m_fieldData is ignored.
    if (row < 0 || row >= static_cast<int>(m_fieldData.size()))
        return;
    m_fieldData[static_cast<size_t>(row)].exported = on;
    // The touched field is copied before the partition moves it, so it can be found and kept
    // selected. find takes the first equal field, and if none matches, the index equals the size
    // and showFields selects nothing.
    const ExportField touched = m_fieldData[static_cast<size_t>(row)];
    partitionExportFields(m_fieldData);
    const auto it = std::find(m_fieldData.begin(), m_fieldData.end(), touched);
    // Re-filling the list from inside its own signal is left to the event
    // loop's next turn.
    QMetaObject::invokeMethod(this, [this, at = static_cast<int>(it - m_fieldData.begin())] { showFields(at); },
                              Qt::QueuedConnection);
}

// -1 when no item is current, which moveField and editField both treat as nothing to do.
int TFormExpExcel::currentField() const
{
    return m_fields->indexOfTopLevelItem(m_fields->currentItem());
}

void TFormExpExcel::moveField(int delta)
{
    const int at = currentField();
    if (at < 0)
        return;
    // The index moveExportField returns becomes the current item.
    showFields(moveExportField(m_fieldData, at, delta));
}

bool TFormExpExcel::editField()
{
    const int at = currentField();
    if (at < 0)
        return false;
    // The field is edited in a sub-dialog and replaced only when that dialog is accepted.
    TFormExpExcelParam dialog(m_fieldData[static_cast<size_t>(at)], this);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    m_fieldData[static_cast<size_t>(at)] = dialog.field();
    showFields(at);
    return true;
}

ExportParams TFormExpExcel::params() const
{
    ExportParams p;
    p.sheet.title = m_title->text();
    p.sheet.notes = m_notes->toPlainText();
    p.sheet.showCreateTime = m_showTime->isChecked();
    p.sheet.sheetName = m_sheet->text();
    p.sheet.orientation = m_orientation->currentIndex();
    p.sheet.baseFontSize = m_fontSize->value();
    p.sheet.remember = m_remember->isChecked();
    // The columns go out in m_fieldData's order, including unexported ones with their flags.
    p.fields = m_fieldData;
    return p;
}

bool TFormExpExcel::selectedMode() const
{
    return m_rowMode->currentIndex() == 1;
}

// Example: in selected mode with three selected rows this is 3; otherwise it is the table's full
// row count.
size_t TFormExpExcel::rowCount() const
{
    return selectedMode() ? m_selectedCount : m_table.rows;
}

void TFormExpExcel::showRowCount()
{
    m_rowCount->setText(QString::number(rowCount()));
}

bool TFormExpExcel::loadFromFile()
{
    const QString path = chooseFile(this, {false, zircon::tr("Загрузить из файла"), expFilter(), QStringLiteral("exp")});
    if (path.isEmpty())
        return false;
    // The loader is handed the current parameters, and whatever it leaves in p replaces the
    // widgets. The remember box and the row mode are not touched.
    ExportParams p = params();
    try {
        loadExportParamsFile(path, m_table, p);
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return false;
    }
    m_title->setText(p.sheet.title);
    m_notes->setPlainText(p.sheet.notes);
    m_showTime->setChecked(p.sheet.showCreateTime);
    m_sheet->setText(p.sheet.sheetName);
    m_orientation->setCurrentIndex(p.sheet.orientation);
    m_fontSize->setValue(p.sheet.baseFontSize);
    m_fieldData = p.fields;
    showFields(0);
    return true;
}

bool TFormExpExcel::saveToFile()
{
    // The table's caption goes into the request as well.
    const QString path = chooseFile(this, saveFileRequest(zircon::tr("Сохранить в файле"), expFilter(), QStringLiteral("exp"),
                                                          m_table.caption));
    if (path.isEmpty())
        return false;
    try {
        saveExportParamsFile(path, m_table, params());
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return false;
    }
    return true;
}

void TFormExpExcel::accept()
{
    // Enabled only when the dialog was built with remember true, so otherwise nothing is written.
    if (m_remember->isEnabled()) {
        const ExportParams p = params();
        const QString section = exportSection(m_table.form, m_table.name);
        try {
            // Unticking the box is remembered too (the parameters stay for
            // when it is ticked again): the next export starts from the table.
            m_settings.update([&](IniFile& ini) {
                if (p.sheet.remember)
                    storeExportParams(ini, section, p, ExportStore::Settings);
                else
                    ini.writeBool(section, u"RestoreParameters", false);
            });
        } catch (const std::exception& e) {
            // A failed write is reported, but the dialog still closes and the export goes ahead.
            m_host.showMessage(MessageKind::Error,
                               fmt(zircon::tr("Ошибка сохранения параметров экспорта в файле \"%s\"!"),
                                   m_settings.path())
                                   + QStringLiteral("\r\r") + errorText(e));
        }
    }
    QDialog::accept();
}

}  // namespace zircon
