/*
 * Shows a yes/no question as a strip inside a window and runs a stored callback only on Yes. ask
 * formats the text, stores the callback and shows the strip. Both buttons lead to answer, which
 * hides the strip and takes the callback out before running it.
 */
#include "ui/widgets/QuestionBar.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/main/QtHost.h"

namespace zircon {

QuestionBar::QuestionBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Tooltip colours set the strip apart from the page behind it.
    setBackgroundRole(QPalette::ToolTipBase);
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(side, side));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbQuestion"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    // The standard buttons take the interface language's "Да" and "Нет".
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    m_yes = buttons->button(QDialogButtonBox::Yes);
    m_no = buttons->button(QDialogButtonBox::No);
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(false); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons, 0, Qt::AlignVCenter);
    hide();
}

void QuestionBar::ask(const QString& text, std::function<void()> onYes)
{
    // A strip keeps to few lines: the empty line between the question and
    // its explanation goes.
    m_text->setText(QtHost::messageBoxText(text).replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    m_onYes = std::move(onYes);
    show();
}

void QuestionBar::answer(bool yes)
{
    hide();
    // The callback is moved out and the member cleared before it runs. A callback that calls ask
    // again therefore keeps its new callback instead of having it wiped afterwards.
    std::function<void()> onYes = std::move(m_onYes);
    m_onYes = {};
    if (yes && onYes)
        onYes();
}

}  // namespace zircon
