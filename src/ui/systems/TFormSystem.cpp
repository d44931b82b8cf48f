/*
 * Shows one system record for viewing or editing. The constructor fills the fields from the record
 * and gives the combinations list context actions to copy, paste, select all, load from a file and
 * save to a file. In read-only mode it locks the editors and hides OK. The list is normalised when
 * it loses focus, after a file is loaded and before acceptance, and each normalisation also
 * rewrites the numbers and combinations counts. accept runs tryAccept, which builds record() from
 * the fields, checks it with checkSystem and, on failure, shows the message and focuses the
 * offending field. Callers read record() after the dialog closes.
 */
#include "ui/systems/TFormSystem.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeZone>
#include <QUrl>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "core/host/Host.h"
#include "online/CatalogueReply.h"
#include "systems/SystemLines.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

QLineEdit* readOnlyField(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TFormSystem::TFormSystem(Host& host, const SystemRecord& record, bool readOnly, QWidget* parent)
    : QDialog(parent), m_host(host), m_record(record), m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("TFormSystem"));
    setWindowTitle(tr("Система"));
    // One validator, shared by the numbers and block fields, allows zero to two digits, so empty
    // input is allowed.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), this);
    m_title = new QLineEdit(record.title, this);
    m_author = new QLineEdit(record.author, this);
    m_url = new QLineEdit(record.url, this);
    m_openUrl = new QPushButton(tr("Открыть ссылку в браузере"), this);
    m_description = new QPlainTextEdit(record.description, this);
    m_description->setMaximumHeight(70);
    // A count of zero or below shows as an empty field.
    m_nums = new QLineEdit(record.nums > 0 ? QString::number(record.nums) : QString(), this);
    m_nums->setValidator(digits);
    m_length = readOnlyField(this);
    // The length is always kSystemLength, not a value taken from the record.
    m_length->setText(QString::number(kSystemLength));
    m_block = new QLineEdit(QString::number(record.block), this);
    m_block->setValidator(digits);
    m_csize = readOnlyField(this);
    m_csize->setText(QString::number(record.csize));
    m_created = readOnlyField(this);
    m_created->setText(record.created.isValid() ? catalogueDateText(record.created) : QString());
    m_downloads = readOnlyField(this);
    m_downloads->setText(QString::number(record.downloads));
    m_last = readOnlyField(this);
    m_last->setText(record.lastDownload.isValid() ? catalogueDateText(record.lastDownload) : QString());
    m_list = new QPlainTextEdit(record.combinations.join(u'\n'), this);
    m_list->setObjectName(QStringLiteral("edSystemList"));
    m_list->setMinimumHeight(180);
    // The filter catches the list's focus-out so the text can be normalised.
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action is owned by the list and shows in its context menu through ActionsContextMenu.
    // The action is returned so a caller can disable it.
    auto addListAction = [this](const QString& caption, auto fn) {
        auto* a = new QAction(caption, m_list);
        connect(a, &QAction::triggered, this, fn);
        m_list->addAction(a);
        return a;
    };
    addListAction(tr("Копировать в буфер обмена"), [this] {
        // Copies the selection if there is one, otherwise the whole list.
        QApplication::clipboard()->setText(m_list->textCursor().hasSelection() ? m_list->textCursor().selectedText()
                                                                                : m_list->toPlainText());
    });
    // Paste and load are disabled when read-only; copy, select all and save stay available.
    addListAction(tr("Вставить из буфера обмена"), [this] { m_list->paste(); })->setEnabled(!m_readOnly);
    addListAction(tr("Выделить все"), [this] { m_list->selectAll(); });
    addListAction(tr("Загрузить из файла"), [this] {
        const QString file = chooseFile(this, {false, tr("Загрузить из файла"), QString(), QString()});
        if (file.isEmpty())
            return;
        try {
            // readWholeFile runs before setPlainText, so a failed read leaves the list unchanged.
            // A good read is normalised at once so the counts follow it.
            m_list->setPlainText(QString::fromLatin1(readWholeFile(file)));
            normaliseList();
        } catch (const std::exception& e) {
            m_host.showMessage(MessageKind::Error, errorText(e));
        }
    })->setEnabled(!m_readOnly);
    addListAction(tr("Сохранить в файле"), [this] {
        // The system's title names its file; without a title, the dialog's caption does.
        const QString file = chooseFile(this, saveFileRequest(tr("Сохранить в файле"), QString(), QString(),
                                                              m_title->text().trimmed()));
        if (file.isEmpty())
            return;
        try {
            // The lines are joined with CRLF, encoded as Latin-1 and written atomically.
            writeFileAtomically(file, joinCrLfLines(splitTextLines(m_list->toPlainText())).toLatin1());
        } catch (const std::exception& e) {
            m_host.showMessage(MessageKind::Error, errorText(e));
        }
    });

    // The button is set once by hand as well, because the initial text was placed before this
    // connection and fires no textChanged.
    connect(m_url, &QLineEdit::textChanged, this, [this] { m_openUrl->setEnabled(!m_url->text().trimmed().isEmpty()); });
    m_openUrl->setEnabled(!m_url->text().trimmed().isEmpty());
    connect(m_openUrl, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromUserInput(m_url->text().trimmed())); });

    auto* form = new QFormLayout(this);
    form->addRow(tr("Наименование:"), m_title);
    form->addRow(tr("Автор:"), m_author);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(m_url, 1);
    urlRow->addWidget(m_openUrl);
    form->addRow(tr("Ссылка:"), urlRow);
    form->addRow(tr("Описание:"), m_description);
    auto* numbers = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{ZT("Числа:"), m_nums}, std::pair{ZT("Длина:"), m_length},
                                 std::pair{ZT("Блок:"), m_block}, std::pair{ZT("Комбинаций:"), m_csize}}) {
        auto* label = new QLabel(tr(caption), this);
        label->setBuddy(edit);
        numbers->addWidget(label);
        // Each label is the buddy of its field, and the number fields are capped at 70 px wide.
        edit->setMaximumWidth(70);
        numbers->addWidget(edit);
    }
    numbers->addStretch(1);
    form->addRow(numbers);
    auto* times = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{ZT("Создана:"), m_created}, std::pair{ZT("Загрузок:"), m_downloads},
                                 std::pair{ZT("Последняя:"), m_last}}) {
        auto* label = new QLabel(tr(caption), this);
        label->setBuddy(edit);
        times->addWidget(label);
        times->addWidget(edit);
    }
    form->addRow(times);
    form->addRow(tr("Список комбинаций:"), m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormSystem::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormSystem::reject);
    form->addRow(buttons);
    if (m_readOnly) {
        for (QLineEdit* e : {m_title, m_author, m_url, m_nums, m_block})
            e->setReadOnly(true);
        m_description->setReadOnly(true);
        m_list->setReadOnly(true);
        // With OK hidden, only Cancel closes a read-only dialog.
        buttons->button(QDialogButtonBox::Ok)->hide();
    }
    resize(640, 560);
}

bool TFormSystem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::FocusOut && !m_readOnly)
        normaliseList();
    return QDialog::eventFilter(watched, event);
}

void TFormSystem::normaliseList()
{
    // The counts come from the normalisation, so a number typed into the numbers field is
    // overwritten.
    const NormalisedSystem n = normaliseSystemList(m_list->toPlainText());
    m_list->setPlainText(n.lines.join(u'\n'));
    m_nums->setText(QString::number(n.nums));
    m_csize->setText(QString::number(n.csize));
}

SystemRecord TFormSystem::record() const
{
    // Starting from the stored record keeps the fields that have no editor, such as id and the
    // author e-mail.
    SystemRecord r = m_record;
    r.title = m_title->text().trimmed();
    r.author = m_author->text().trimmed();
    r.url = m_url->text().trimmed();
    r.description = m_description->toPlainText();
    // Empty or invalid text gives 0 for the numbers, while an empty block gives -1.
    r.nums = m_nums->text().toInt();
    r.block = m_block->text().isEmpty() ? -1 : m_block->text().toInt();
    r.combinations = splitTextLines(m_list->toPlainText());
    r.csize = m_csize->text().toInt();
    // A record without a creation time gets the current UTC time, taken anew on each call.
    if (!r.created.isValid())
        r.created = QDateTime::currentDateTimeUtc();
    return r;
}

bool TFormSystem::tryAccept()
{
    // Normalising first means the check sees counts that match the list.
    if (!m_readOnly)
        normaliseList();
    const SystemCheck check = checkSystem(record());
    if (check.field == SystemField::None)
        return true;
    m_host.showMessage(MessageKind::Error, check.message);
    // Fields that have no editor of their own, such as the combinations, focus the list.
    QWidget* focus = m_list;
    switch (check.field) {
    case SystemField::Title: focus = m_title; break;
    case SystemField::Nums: focus = m_nums; break;
    case SystemField::Block: focus = m_block; break;
    case SystemField::Author: focus = m_author; break;
    case SystemField::Description: focus = m_description; break;
    default: break;
    }
    focus->setFocus();
    return false;
}

void TFormSystem::accept()
{
    // A read-only dialog never accepts.
    if (!m_readOnly && tryAccept())
        QDialog::accept();
}

}  // namespace zircon
