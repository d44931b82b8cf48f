#pragma once
// The window "Описание методики расчета": the help page of one statistic
// method in a rich-text view. Its placement is kept in the form-state file.
#include <QDialog>

class QTextBrowser;

namespace zircon {

class IniStore;
class TStatList;

class TFormFilterHelp : public QDialog {
    Q_OBJECT
public:
    // `page` is the page file; an empty one says that there is no page.
    TFormFilterHelp(const QString& page, IniStore* formState, QWidget* parent = nullptr);
    ~TFormFilterHelp() override;

    QTextBrowser* view() const { return m_view; }

private:
    QTextBrowser* m_view = nullptr;
    IniStore* m_formState = nullptr;
};

// The help window for registry item `method` (ShowMethodHelp), modal.
void ShowMethodHelp(const TStatList& list, int method, IniStore* formState, QWidget* parent = nullptr);

}  // namespace zircon
