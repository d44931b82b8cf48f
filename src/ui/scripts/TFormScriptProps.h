#pragma once
// The dialog "Свойства сценария": what the catalogue shows of a script the
// user publishes or replaces (title, author, language, description, who sees
// it and in which programs it applies), or, read-only, of any listed script.
// OK checks the title, asks the catalogue whether it is free, and checks the
// author, keeping the dialog open on the field at fault.
#include <QDialog>

#include <functional>

#include "online/ScriptCatalogue.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace zircon {

class Host;

class TFormScriptProps : public QDialog {
    Q_OBJECT
public:
    // Whether the title is free for the script's id; throws on a failed
    // request.
    using TitleCheck = std::function<bool(int id, const QString& title)>;

    TFormScriptProps(const ScriptProperties& properties, bool readOnly, Host& host, QWidget* parent = nullptr);

    void setTitleCheck(TitleCheck check) { m_titleCheck = std::move(check); }
    ScriptProperties properties() const;

    QLineEdit* titleEdit() const { return m_title; }
    QLineEdit* authorEdit() const { return m_author; }
    QComboBox* languageBox() const { return m_language; }

    void accept() override;

private:
    ScriptProperties m_props;
    Host& m_host;
    TitleCheck m_titleCheck;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_author = nullptr;
    QComboBox* m_language = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QRadioButton* m_public = nullptr;
    QRadioButton* m_private = nullptr;
    QRadioButton* m_thisProgram = nullptr;
    QRadioButton* m_anyProgram = nullptr;
};

}  // namespace zircon
