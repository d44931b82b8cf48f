/*
 * A frameless, always-on-top notice window that shows centred text and, once a stop handler is
 * set, a stop button. showText and setStopHandler both resize the window to its content and
 * re-centre it. It centres on the parent's screen, or on the primary screen when there is no
 * parent.
 */
#include "ui/widgets/WaitWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/Tr.h"

namespace zircon {

WaitWindow::WaitWindow(QWidget* parent)
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WaitWindow"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Showing without activating leaves keyboard focus with the window that started the wait.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_text);
}

void WaitWindow::showText(const QString& text)
{
    // The operation's texts break lines with "\r".
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "\r\n" is replaced first so it becomes one break, not two: "a\r\nb" gives "a\nb".
    shown.replace(u'\r', u'\n');
    m_text->setText(shown);
    adjustSize();
    // The width never goes below 320 pixels; a short text still gets a window that wide, at the
    // height adjustSize gave.
    resize(size().expandedTo(QSize(320, 0)));
    centreOnScreen();
    if (!isVisible())
        show();
    raise();
}

QString WaitWindow::text() const
{
    return m_text->text();
}

void WaitWindow::setStopHandler(std::function<void()> onStop)
{
    m_onStop = std::move(onStop);
    // The button is made only once; later calls only swap the handler, which the lambda reads at
    // click time.
    if (!m_stop) {
        m_stop = new QPushButton(zircon::tr("Прервать"), this);
        m_stop->setObjectName(QStringLiteral("btnStop"));
        connect(m_stop, &QPushButton::clicked, this, [this] {
            if (m_onStop)
                m_onStop();
        });
        layout()->addWidget(m_stop);
    }
    adjustSize();
    centreOnScreen();
}

void WaitWindow::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window's centre is placed on the centre of the screen's available area, which excludes
    // taskbars and docks.
    move(area.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace zircon
