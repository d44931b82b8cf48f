/*
 * Builds a covering design from the three spin boxes and saves it in the systems folder of the
 * workspace's data directory. The constructor lays out the form and wires the build button and
 * Close. build() runs buildWheel on a worker thread while the dialog keeps processing its own
 * events, so a Close during a build only sets the shared m_cancel flag passed to buildWheel. Once
 * the worker ends, the result is saved and its size and Schönheim bound are shown, then the saved
 * hook runs; a failure from either the search or the save is reported through the workspace.
 */
#include "ui/systems/TFormWheel.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

#include <exception>
#include <optional>
#include <thread>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "systems/CoveringDesign.h"
#include "systems/SystemFolder.h"

namespace zircon {

TFormWheel::TFormWheel(Workspace& ws, int numbers, QWidget* parent) : QDialog(parent), m_ws(ws)
{
    setObjectName(QStringLiteral("TFormWheel"));
    setWindowTitle(tr("Построить систему"));
    m_numbers = new QSpinBox(this);
    m_numbers->setObjectName(QStringLiteral("edWheelNumbers"));
    m_numbers->setRange(kWheelMinNumbers, kWheelMaxNumbers);
    // A count outside kWheelMinNumbers..kWheelMaxNumbers gives 12, not the nearest limit.
    m_numbers->setValue(numbers >= kWheelMinNumbers && numbers <= kWheelMaxNumbers ? numbers : 12);
    m_numbers->setToolTip(tr("Количество чисел, с которыми будет играться система"));
    m_guarantee = new QSpinBox(this);
    m_guarantee->setObjectName(QStringLiteral("edWheelGuarantee"));
    m_guarantee->setRange(kWheelMinGuarantee, kWheelMaxGuarantee);
    m_guarantee->setValue(3);
    m_guarantee->setToolTip(tr("Любые t выбранных чисел окажутся вместе хотя бы в одной комбинации системы"));
    m_seconds = new QSpinBox(this);
    m_seconds->setObjectName(QStringLiteral("edWheelSeconds"));
    m_seconds->setRange(1, 600);
    m_seconds->setValue(5);
    m_seconds->setToolTip(tr("Сколько секунд искать систему меньшего размера"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lbWheelResult"));
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumWidth(420);
    m_result->setWordWrap(true);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Чисел:"), m_numbers);
    form->addRow(tr("Гарантия:"), m_guarantee);
    form->addRow(tr("Время поиска, с:"), m_seconds);
    form->addRow(m_result);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_build = buttons->addButton(tr("Построить"), QDialogButtonBox::ActionRole);
    m_build->setObjectName(QStringLiteral("btnWheelBuild"));
    // The return value of build() is dropped because every failure is already shown to the user
    // inside build().
    connect(m_build, &QPushButton::clicked, this, [this] { build(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        // Closing while building ends the search; the best covering so far is kept.
        if (m_building)
            m_cancel = true;
        else
            reject();
    });
    form->addRow(buttons);
}

bool TFormWheel::build()
{
    // A click that arrives while a build runs is refused before holdDataDir is asked; a refused
    // holdDataDir returns false without a message here.
    if (m_building || !m_ws.holdDataDir())
        return false;
    WheelRequest request;
    request.numbers = m_numbers->value();
    request.guarantee = m_guarantee->value();
    request.seconds = m_seconds->value();
    m_result->setText(tr("Построение системы..."));
    // The button is disabled and m_building is set before the worker starts, because processEvents
    // below can deliver another click or a Close.
    m_build->setEnabled(false);
    m_building = true;
    // Clears a cancel left over from the previous build so that it cannot stop this one.
    m_cancel = false;
    std::optional<Wheel> wheel;
    std::exception_ptr failure;
    // done is written on the worker and read here, so it is atomic; wheel and failure are read
    // only after join.
    std::atomic<bool> done{false};
    // The search runs beside the window, which keeps painting and can stop it.
    std::thread worker([&] {
        try {
            wheel = buildWheel(request, &m_cancel);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    // Pumps events for at most 50 ms and then sleeps 20 ms, so the window repaints and Close
    // works. The worker captures locals by reference, so this function must not leave before the
    // join.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    worker.join();
    m_building = false;
    m_build->setEnabled(true);
    try {
        if (failure)
            std::rethrow_exception(failure);
        // Search failures and save failures both end in the same catch below; the path is shown
        // with native separators.
        const QString path = saveWheel(systemsDirectory(m_ws.paths().dir), *wheel);
        // The template is formatted printf-style, and its \r is turned into a line break only
        // after formatting.
        m_result->setText(fmt(tr("Комбинаций: %d (нижняя граница Шёнхайма: %d)\rФайл: %s"),
                              static_cast<int>(wheel->blocks.size()), static_cast<int>(wheel->bound),
                              QDir::toNativeSeparators(path))
                              .replace(u'\r', u'\n'));
        // The hook runs only after a successful save.
        if (m_saved)
            m_saved();
        return true;
    } catch (const std::exception& e) {
        // Clears "Построение системы..." so the label does not suggest a search is still running.
        m_result->clear();
        m_ws.showFailure(tr("Ошибка построения системы!"), errorText(e));
        return false;
    }
}

}  // namespace zircon
