#pragma once
// The window "Описание методики расчета": the help page of one statistic
// method in a rich-text view. Its placement is kept in the form-state file.
// The same window shows the program's help and the script logs inside the
// program, with a button that hands the file to the desktop's own viewer.
#include <QDialog>

#include <functional>

class QPushButton;
class QTextBrowser;

namespace zircon {

class IniStore;
class TStatList;

class TFormFilterHelp : public QDialog {
    Q_OBJECT
public:
    // `page` is the page file; an empty one says that there is no page.
    TFormFilterHelp(const QString& page, IniStore* formState, QWidget* parent = nullptr);
    // A document of the program under its own caption: a page (.htm, .html)
    // as rich text, any other file as UTF-8 plain text.
    TFormFilterHelp(const QString& document, const QString& caption, IniStore* formState, QWidget* parent = nullptr);
    ~TFormFilterHelp() override;

    QTextBrowser* view() const { return m_view; }
    // "Открыть в другой программе"; absent for a method's page.
    QPushButton* externalButton() const { return m_external; }

    // How a document is handed to the desktop (its "open" handler); tests
    // look instead. Returns whether a program took it.
    static void setExternalOpener(std::function<bool(const QString& path)> opener);

private:
    void build(IniStore* formState);
    void openExternally();

    QTextBrowser* m_view = nullptr;
    QPushButton* m_external = nullptr;
    IniStore* m_formState = nullptr;
    QString m_document;
};

// The help window for registry item `method` (ShowMethodHelp), modal.
void ShowMethodHelp(const TStatList& list, int method, IniStore* formState, QWidget* parent = nullptr);

// The document window for a file of the program (help, a script log), modal.
void showDocument(const QString& path, const QString& caption, IniStore* formState, QWidget* parent = nullptr);

}  // namespace zircon
