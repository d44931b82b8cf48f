/*
 * Registers the combination-list commands of the combinations tab in the shared ActionSet and
 * carries them out. addTo gives each action its caption, hint, shortcut, enabling test and
 * handler. It then binds the tab's buttons and its exclude-field signal to those actions. The
 * handlers open dialogs parented to m_parent and hand the list work to the workspace's
 * CombCommands. Messages go through the workspace host. The longer steps run inside a BusyScope
 * given a status text, which lasts until the end of its block.
 */
#include "ui/combs/CombsCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>

#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/CombCommands.h"
#include "shell/Workspace.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsModel.h"
#include "ui/combs/CombsTab.h"
#include "ui/combs/TFormGenCombs.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "workbench/CombTexts.h"

namespace zircon {

namespace {

const char* const kCombsFilter = ZT("Файлы комбинаций (*.lcv)");

}  // namespace

CombsCommands::CombsCommands(Workspace& workspace, CombsTab& tab, QWidget* dialogParent)
    : m_ws(workspace), m_tab(tab), m_parent(dialogParent)
{
}

CombCommands& CombsCommands::combs()
{
    return m_ws.combs();
}

const CombCommands& CombsCommands::combs() const
{
    return m_ws.combs();
}

// Action names in menu order, with "-" marking a separator.
QStringList CombsCommands::menuOrder()
{
    return {QStringLiteral("CombsGen"),         QStringLiteral("CombsOpen"),      QStringLiteral("CombsSave"),
            QStringLiteral("-"),                QStringLiteral("CombsUndo"),      QStringLiteral("-"),
            QStringLiteral("CombsDelExists"),   QStringLiteral("CombsDelSelected"), QStringLiteral("-"),
            QStringLiteral("CombsCopy"),        QStringLiteral("CombsPaste"),     QStringLiteral("CombsSelectAll"),
            QStringLiteral("-"),                QStringLiteral("CombsCheckNums"), QStringLiteral("CombsFindInDraws"),
            QStringLiteral("CombsInfo"),
            QStringLiteral("-"),                QStringLiteral("ViewColorCombs"), QStringLiteral("-"),
            QStringLiteral("CombsXlsExport")};
}

FileDialogRequest CombsCommands::combsOpenRequest(const QString& title)
{
    return {false, title, zircon::tr(kCombsFilter), QStringLiteral("lcv")};
}

// Used as the paste action's enabling test. A missing clipboard, or one holding no text, gives
// false.
bool CombsCommands::clipboardHasText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

void CombsCommands::addTo(ActionSet& actions)
{
    // Delete, copy and select all act on the list's selection: their keys are
    // the list's, so other lists may give the same keys to their own rows.
    auto notEmpty = [this] { return !combs().list().empty(); };
    QWidget* list = m_tab.list();
    actions.add({"CombsGen", ZT("Генерировать"), ZT("Создать новый список комбинаций в выбранном режиме генерации"),
                 QKeySequence(Qt::Key_F2), {}, [this] { generate(); }, {}, kOpensDialog});
    actions.add({"CombsOpen", ZT("Открыть"), ZT("Загрузить список комбинаций из файла"),
                 QKeySequence(Qt::CTRL | Qt::Key_O), {}, [this] { open(); }, {}, kOpensDialog});
    // Saving needs a non-empty list. Generating and opening pass no enabling test.
    actions.add({"CombsSave", ZT("Сохранить"), ZT("Сохранить список комбинаций в файле"),
                 QKeySequence(Qt::CTRL | Qt::Key_S), notEmpty, [this] { save(); }, {}, kOpensDialog});
    actions.add({"CombsUndo", ZT("Отменить"), ZT("Вернуть список комбинаций к состоянию до последнего изменения"),
                 QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { return combs().canUndo(); }, [this] { undo(); }, {}});
    // Excluding draws needs combinations in the list, a non-empty archive and a positive count in
    // the tab's exclude field.
    actions.add({"CombsDelExists", ZT("Исключить тиражи"),
                 ZT("Удалить из списка комбинации, совпавшие с последними тиражами (их количество задано в поле рядом)"),
                 QKeySequence(Qt::CTRL | Qt::Key_E),
                 [this] { return !combs().list().empty() && !m_ws.archive().empty() && m_tab.excludeCount() > 0; },
                 [this] { deleteExisting(); }, {}});
    actions.add({"CombsDelSelected", ZT("Удалить выделенные"), ZT("Удалить выделенные комбинации из списка"),
                 QKeySequence(Qt::CTRL | Qt::Key_Delete),
                 [this] { return !combs().list().empty() && m_tab.hasSelection(); }, [this] { deleteSelected(); }, {},
                 false, list});
    actions.add({"CombsCopy", ZT("Копировать в буфер"), ZT("Копировать выделенные комбинации в буфер обмена"),
                 QKeySequence(Qt::CTRL | Qt::Key_C), notEmpty, [this] { copy(); }, {}, false, list});
    // Paste replaces the whole list, and its test queries the clipboard each time it runs.
    actions.add({"CombsPaste", ZT("Вставить из буфера"), ZT("Заменить список комбинациями из буфера обмена, по одной в строке"),
                 QKeySequence(Qt::CTRL | Qt::Key_V), [] { return clipboardHasText(); }, [this] { paste(); }, {}});
    actions.add({"CombsSelectAll", ZT("Выделить все"), ZT("Выделить все комбинации списка"),
                 QKeySequence(Qt::CTRL | Qt::Key_A), notEmpty, [this] { selectAll(); }, {}, false, list});
    actions.add({"CombsCheckNums", ZT("Количество уникальных номеров"),
                 ZT("Подсчитать, сколько разных номеров встречается в комбинациях списка"), QKeySequence(), {},
                 [this] { checkNumbers(); }, {}});
    actions.add({"CombsFindInDraws", ZT("Проверить по архиву тиражей"),
                 ZT("Найти тиражи архива, совпавшие с выделенной комбинацией"), QKeySequence(Qt::CTRL | Qt::Key_F),
                 [this] { return m_tab.hasSelection(); }, [this] { findInDraws(); }, {}});
    // The extra test returns the model's colouring flag, the same flag that toggleColor flips.
    actions.add({"ViewColorCombs", ZT("Выделять каналы в списке комбинаций"),
                 ZT("Раскрашивать номера в списке комбинаций цветами их каналов"), QKeySequence(), {},
                 [this] { toggleColor(); }, [this] { return m_tab.model()->colorCombs(); }});

    m_tab.bindButtons(actions.action(QStringLiteral("CombsGen")), actions.action(QStringLiteral("CombsDelExists")));
    // actions is both the connection's context and captured by reference. The connection ends when
    // actions is destroyed, so the lambda never uses a dead reference.
    QObject::connect(&m_tab, &CombsTab::excludeEntered, &actions,
                     [&actions] { actions.trigger(QStringLiteral("CombsDelExists")); });
}

void CombsCommands::generate()
{
    TFormGenCombs dialog(m_parent);
    // The dialog starts from the stored generation mode and parameter.
    dialog.setSettings(m_ws.statList().GenerateMode, m_ws.statList().GenerateParams);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const uint8_t mode = dialog.mode();
    const QString parameter = dialog.parameter();
    // The choice becomes the default only when the user asked for that, but generation uses it
    // either way.
    if (dialog.storeAsDefault())
        combs().storeGenerationSettings(mode, parameter);
    combs().generate(mode, parameter);
}

void CombsCommands::open()
{
    // chooseFile returns an empty name on cancel, which leaves the list untouched.
    const QString file = chooseFile(m_parent, combsOpenRequest(zircon::tr("Открыть")));
    if (file.isEmpty())
        return;
    combs().openFile(file);
}

void CombsCommands::save()
{
    const QString file = chooseFile(m_parent, saveFileRequest(zircon::tr("Сохранить"), zircon::tr(kCombsFilter),
                                                              QStringLiteral("lcv"), zircon::tr("Комбинации")));
    if (file.isEmpty())
        return;
    combs().saveFile(file);
}

void CombsCommands::undo()
{
    combs().undo();
}

void CombsCommands::deleteExisting()
{
    // The count is read from the tab's exclude field, and the action is enabled only while it is
    // positive.
    combs().removeDrawCombs(m_tab.excludeCount());
}

void CombsCommands::deleteSelected()
{
    // The selection is cleared only when deleteSelected reports a change; otherwise the rows stay
    // selected.
    const std::vector<int> rows = m_tab.selectedRows();
    if (combs().deleteSelected(rows))
        m_tab.clearSelection();
}

void CombsCommands::copy()
{
    // The busy scope lasts until copy returns, covering both building the text and setting the
    // clipboard.
    BusyScope busy(m_ws.busyState(), m_ws.host(), pleaseWaitStatusText());
    const QString text = combs().copyText(m_tab.selectedRows());
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void CombsCommands::paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The whole clipboard text goes to paste, which per the action's hint replaces the list with
    // one combination per line.
    combs().paste(clipboard->text());
}

void CombsCommands::selectAll()
{
    BusyScope busy(m_ws.busyState(), m_ws.host(), pleaseWaitStatusText());
    m_tab.selectAll();
}

void CombsCommands::checkNumbers()
{
    QString text;
    {
        // The busy scope sits in its own block so it ends before the message box opens, and the
        // wait state does not linger while the user reads.
        BusyScope busy(m_ws.busyState(), m_ws.host(), pleaseWaitStatusText());
        text = combs().uniqueNumbersMessage();
    }
    m_ws.host().showMessage(MessageKind::Information, text);
}

void CombsCommands::findInDraws()
{
    // A negative row means nothing is selected, so the search is skipped.
    const int row = m_tab.firstSelectedRow();
    if (row < 0)
        return;
    // The same block pattern ends the busy state before any message is shown. An empty text shows
    // no message at all.
    QString text;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), findInDrawsStatusText());
        text = combs().findInDrawsMessage(row);
    }
    if (!text.isEmpty())
        m_ws.host().showMessage(MessageKind::Information, text);
}

void CombsCommands::toggleColor()
{
    // The current state is read from the model, so the toggle always flips what the list actually
    // shows.
    const bool on = !m_tab.model()->colorCombs();
    // Stored first: when the file cannot be written the option stays as it was.
    storeMainFormToggle(m_ws.formState(), mainform::kColorCombs, on);
    m_tab.model()->setColorCombs(on);
}

}  // namespace zircon
