#include "ui/widgets/DialogRunner.h"

#include "ui/main/Mnemonics.h"

namespace zircon {
namespace {

DialogRunner& runnerSlot()
{
    static DialogRunner runner;
    return runner;
}

}  // namespace

void setDialogRunner(DialogRunner runner)
{
    runnerSlot() = std::move(runner);
}

int runDialog(QDialog& dialog)
{
    // Every dialog's buttons and labelled fields answer to Alt and a letter.
    assignMnemonics(&dialog, {});
    if (runnerSlot())
        return runnerSlot()(dialog);
    return dialog.exec();
}

}  // namespace zircon
