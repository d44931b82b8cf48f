/*
 * Keeps a read-only log of coloured lines above a count label, with window-wide shortcuts to
 * close, copy and select all. Text and colour live in m_model. showMessage notes the line count,
 * adds to the model, and appendLines renders only the lines from that index onward, so earlier
 * lines are not drawn again. The label is refreshed from the model after each addition.
 */
#include "ui/widgets/MessageViewer.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/Tr.h"

namespace zircon {

// A separate top-level window that stays above others even when it has a parent.
MessageViewer::MessageViewer(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFormMessages"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(zircon::tr("Сообщения"));
    resize(640, 360);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memMessages"));
    m_text->setReadOnly(true);
    // Without wrapping, each model line stays one visible line and long lines scroll sideways.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblCount"));

    m_close = new QAction(zircon::tr("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("MessagesClose"));
    m_close->setStatusTip(zircon::tr("Закрыть окно"));
    m_close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    m_copy = new QAction(zircon::tr("Копировать"), this);
    m_copy->setObjectName(QStringLiteral("MessagesCopy"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The copy works on the text's current selection, so the user selects first or uses
    // select-all.
    connect(m_copy, &QAction::triggered, m_text, &QPlainTextEdit::copy);
    m_selectAll = new QAction(zircon::tr("Выделить все"), this);
    m_selectAll->setObjectName(QStringLiteral("MessagesSelectAll"));
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(m_selectAll, &QAction::triggered, m_text, &QPlainTextEdit::selectAll);
    for (QAction* a : {m_close, m_copy, m_selectAll}) {
        // WindowShortcut lets the keys fire anywhere in this window, not only while the text has
        // focus.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // The text's own menu would offer the same commands without our shortcuts.
    m_text->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_text->addActions({m_copy, m_selectAll, m_close});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_status);
    // Fills the count line from the still-empty model before any message arrives.
    m_status->setText(m_model.countText());
}

void MessageViewer::showMessage(const QString& caption, const QString& text, uint32_t rgb)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // The count before add is the index of the first new line; whatever lines add appends,
    // possibly none for a blank text, are rendered from there in one pass.
    const size_t before = m_model.lines().size();
    m_model.add(text, rgb);
    appendLines(before);
    m_status->setText(m_model.countText());
    // show, raise and activateWindow together bring the window to the front on every message, even
    // when it is hidden or covered.
    show();
    raise();
    activateWindow();
}

void MessageViewer::appendLines(size_t from)
{
    const auto& lines = m_model.lines();
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    for (size_t i = from; i < lines.size(); ++i) {
        QTextCharFormat format;
        // rgb is packed as 0xRRGGBB: 0x00FF8000 gives red 255, green 128, blue 0. Bits above the
        // low 24 are masked off.
        format.setForeground(QColor(static_cast<int>((lines[i].rgb >> 16) & 0xFF),
                                    static_cast<int>((lines[i].rgb >> 8) & 0xFF),
                                    static_cast<int>(lines[i].rgb & 0xFF)));
        // The document starts with one empty block: the first line goes there.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i].text, format);
    }
    // Moving the editor's own cursor to the end, not just the local QTextCursor, lets
    // ensureCursorVisible scroll to the newest line.
    m_text->moveCursor(QTextCursor::End);
    m_text->ensureCursorVisible();
}

QString MessageViewer::plainText() const
{
    return m_text->toPlainText();
}

QString MessageViewer::statusText() const
{
    return m_status->text();
}

}  // namespace zircon
