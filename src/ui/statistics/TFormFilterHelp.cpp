/*
 * Shows one text in a dialog: a statistic method's help page, or a file of the program such as a
 * help page or a log. Both constructors call build() for the browser, the Close box and the
 * restored placement, and the destructor stores the placement again. The document constructor also
 * adds a button that passes the file to a replaceable opener, or to QDesktopServices when none is
 * set. ShowMethodHelp and showDocument build the dialog on the stack and run it, so the placement
 * is saved once it closes.
 */
#include "ui/statistics/TFormFilterHelp.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Format.h"
#include "core/Tr.h"
#include "shell/MethodHelp.h"
#include "ui/main/WindowStateStore.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

namespace {

const QString kSection = QStringLiteral("TFormFilterHelp");

// The opener lives in a function-local static, so it exists on first use. While it is an empty
// function, openExternally falls back to the desktop's handler.
std::function<bool(const QString&)>& externalOpener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}

}  // namespace

void TFormFilterHelp::setExternalOpener(std::function<bool(const QString& path)> opener)
{
    externalOpener() = std::move(opener);
}

TFormFilterHelp::TFormFilterHelp(const QString& page, IniStore* formState, QWidget* parent)
    : QDialog(parent), m_formState(formState)
{
    setWindowTitle(zircon::tr("Описание методики расчета"));
    build(formState);
    // An empty path shows a fixed message instead of loading a source.
    if (page.isEmpty())
        m_view->setPlainText(zircon::tr("Описание данного метода расчета статистики не найдено."));
    else
        m_view->setSource(QUrl::fromLocalFile(page));
}

TFormFilterHelp::TFormFilterHelp(const QString& document, const QString& caption, IniStore* formState,
                                 QWidget* parent)
    : QDialog(parent), m_formState(formState), m_document(document)
{
    setWindowTitle(caption);
    build(formState);
    m_external = new QPushButton(zircon::tr("Открыть в другой программе"), this);
    m_external->setObjectName(QStringLiteral("btnExternal"));
    // This needs build() to have run first: the only box among the children is the one build()
    // created, so the new button sits beside Close.
    if (auto* buttons = findChild<QDialogButtonBox*>())
        buttons->addButton(m_external, QDialogButtonBox::ActionRole);
    connect(m_external, &QPushButton::clicked, this, &TFormFilterHelp::openExternally);
    // The suffix is lowercased, so "Page.HTML" opens as rich text and "run.log" opens as plain
    // text.
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        m_view->setSource(QUrl::fromLocalFile(document));
        return;
    }
    QFile file(document);
    // If the file can't be read, the dialog still opens and shows the path with native separators
    // plus the file's error string.
    if (!file.open(QIODevice::ReadOnly)) {
        m_view->setPlainText(fmt(zircon::tr("Не удалось открыть файл \"%s\"!"), QDir::toNativeSeparators(document))
                             + QStringLiteral("\n\n") + file.errorString());
        return;
    }
    m_view->setPlainText(QString::fromUtf8(file.readAll()));
    // A log is read from its end, where the run finished.
    m_view->moveCursor(QTextCursor::End);
}

void TFormFilterHelp::build(IniStore* formState)
{
    setObjectName(QStringLiteral("TFormFilterHelp"));
    resize(640, 520);
    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("hvHelp"));
    m_view->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, which closes the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormFilterHelp::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    // With no form-state store, the dialog keeps the 640×520 size set above.
    if (formState)
        restoreWindowPlacement(*formState, this, kSection);
}

void TFormFilterHelp::openExternally()
{
    // An injected opener takes precedence, and its result alone decides whether the warning
    // appears.
    const bool opened = externalOpener() ? externalOpener()(m_document)
                                         : QDesktopServices::openUrl(QUrl::fromLocalFile(m_document));
    if (opened)
        return;
    QMessageBox box(QMessageBox::Warning, zircon::tr("Предупреждение"),
                    fmt(zircon::tr("Не найдена программа, которая открывает файл \"%s\"."),
                        QDir::toNativeSeparators(m_document)),
                    QMessageBox::Ok, this);
    runDialog(box);
}

TFormFilterHelp::~TFormFilterHelp()
{
    if (m_formState) {
        // A destructor must not let exceptions escape, so a failed save is swallowed here.
        try {
            saveWindowPlacement(*m_formState, this, kSection);
        } catch (const std::exception&) {
            // The placement is a convenience; a file that cannot be written keeps the last one.
        }
    }
}

void ShowMethodHelp(const TStatList& list, int method, IniStore* formState, QWidget* parent)
{
    // The dialog is destroyed when runDialog returns, and its destructor writes the placement.
    TFormFilterHelp dialog(methodHelpPagePath(list, method, locateMethodHelpDir()), formState, parent);
    runDialog(dialog);
}

void showDocument(const QString& path, const QString& caption, IniStore* formState, QWidget* parent)
{
    TFormFilterHelp dialog(path, caption, formState, parent);
    runDialog(dialog);
}

}  // namespace zircon
