/*
 * Builds the reference dialog as one column: a wrapped prompt, the help button, a wrapped line
 * over a row of resource buttons, and a bottom row holding the do-not-show box and the default
 * Close button, which accepts the dialog. The help button opens the stored help file through
 * showDocument, with this dialog as parent. The checkbox is only read back, by dontShowAgain after
 * the dialog has closed, so the caller decides what to store.
 */
#include "ui/main/TFormFirstRun.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "ui/statistics/TFormFilterHelp.h"

namespace zircon {

TFormFirstRun::TFormFirstRun(const QString& helpFile, QWidget* parent) : QDialog(parent), m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("TFormFirstRun"));
    setWindowTitle(zircon::tr("Справочная информация"));

    auto* layout = new QVBoxLayout(this);
    auto* helpText = new QLabel(
        zircon::tr("Если Вы запускаете программу в первый раз, рекомендуем Вам ознакомится со справочной инфомацией:"),
        this);
    helpText->setWordWrap(true);
    layout->addWidget(helpText);
    m_help = new QPushButton(zircon::tr("Открыть файл встроенной справочной системы"), this);
    m_help->setObjectName(QStringLiteral("btnHelp"));
    // A path is enabled only when it is non-empty and names an existing file; an empty path never
    // reaches QFileInfo::exists.
    m_help->setEnabled(!m_helpFile.isEmpty() && QFileInfo::exists(m_helpFile));
    connect(m_help, &QPushButton::clicked, this,
            [this] { showDocument(m_helpFile, zircon::tr("Справка"), nullptr, this); });
    layout->addWidget(m_help);

    layout->addSpacing(8);
    auto* linksText = new QLabel(zircon::tr("Полезные ресурсы, включая видеоруководства и новости проекта:"), this);
    linksText->setWordWrap(true);
    layout->addWidget(linksText);
    // The project's web pages have no addresses in this build; their buttons
    // are shown so the dialog keeps its layout, but stay disabled.
    for (const char* caption :
         {ZT("Статьи на сайте автора - для начинающих и не только"), ZT("Блог"), ZT("Канал на YouTube"),
          ZT("Группа в соцсети \"В Контакте\""), ZT("Группа в соцсети \"Однокласники\""),
          ZT("Канал в Telegram - новости проекта")}) {
        auto* link = new QPushButton(zircon::tr(caption), this);
        link->setEnabled(false);
        layout->addWidget(link);
    }

    layout->addSpacing(8);
    m_dontShow = new QCheckBox(zircon::tr("Больше не показывать данный диалог"), this);
    m_dontShow->setObjectName(QStringLiteral("cbDontShow"));
    auto* close = new QPushButton(zircon::tr("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    // Stretch factor 1 gives the checkbox the spare width and pushes Close to the right edge.
    bottom->addWidget(m_dontShow, 1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // The width is fixed; the word-wrapped labels grow in height to fit it.
    setFixedWidth(460);
}

bool TFormFirstRun::dontShowAgain() const
{
    return m_dontShow->isChecked();
}

}  // namespace zircon
