/*
 * Shows the help page of one statistic method in a read-only browser whose links open outside the
 * application. The window's placement is kept in the form-state store under the section
 * TFormFilterHelp. It is restored when the window is built and saved when the window is destroyed.
 * ShowMethodHelp locates the page for a registry item and runs the window modally.
 */
#include "ui/TFormFilterHelp.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "shell/MethodHelp.h"
#include "ui/DialogRunner.h"
#include "ui/WindowStateStore.h"

namespace zircon {

namespace {

const QString kSection = QStringLiteral("TFormFilterHelp");

}  // namespace

TFormFilterHelp::TFormFilterHelp(const QString& page, IniStore* formState, QWidget* parent)
    : QDialog(parent), m_formState(formState)
{
    setObjectName(QStringLiteral("TFormFilterHelp"));
    setWindowTitle(zircon::tr("Описание методики расчета"));
    resize(640, 520);
    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("hvHelp"));
    m_view->setOpenExternalLinks(true);
    // An empty path stands for a method with no page, so a fixed notice is shown instead.
    if (page.isEmpty())
        m_view->setPlainText(zircon::tr("Описание данного метода расчета статистики не найдено."));
    else
        m_view->setSource(QUrl::fromLocalFile(page));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormFilterHelp::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    // A null formState skips restoring here and saving in the destructor alike.
    if (m_formState)
        restoreWindowPlacement(*m_formState, this, kSection);
}

TFormFilterHelp::~TFormFilterHelp()
{
    if (m_formState) {
        // Writing the placement may throw. A destructor must not let that escape, so the error is
        // swallowed here.
        try {
            saveWindowPlacement(*m_formState, this, kSection);
        } catch (const std::exception&) {
            // The placement is a convenience; a file that cannot be written keeps the last one.
        }
    }
}

void ShowMethodHelp(const TStatList& list, int method, IniStore* formState, QWidget* parent)
{
    TFormFilterHelp dialog(methodHelpPagePath(list, method, locateMethodHelpDir()), formState, parent);
    runDialog(dialog);
}

}  // namespace zircon
