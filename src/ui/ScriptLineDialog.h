#pragma once
// The plain editor of one script line: the line's text in one field, for
// "Создание новой строки" and "Редактирование строки". The working script
// checks the text when it takes it.
#include <QDialog>

class QLineEdit;

namespace zircon {

class ScriptLineDialog : public QDialog {
    Q_OBJECT
public:
    ScriptLineDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_line; }
    QString text() const;

    static QString newLineTitle();   // "Создание новой строки"
    static QString editLineTitle();  // "Редактирование строки"

private:
    QLineEdit* m_line = nullptr;
};

}  // namespace zircon
