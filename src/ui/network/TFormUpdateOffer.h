#pragma once
// The dialog "Найдена новая версия программы": the running and the new
// version with the new version's description; "Установить" installs it,
// Cancel declines.
#include <QDialog>

#include "online/SelfUpdate.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zircon {

class TFormUpdateOffer : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdateOffer(const UpdateOffer& offer, QWidget* parent = nullptr);

    QLabel* currentVersionLabel() const { return m_current; }
    QLabel* newVersionLabel() const { return m_new; }
    QPlainTextEdit* descriptionView() const { return m_description; }
    QPushButton* installButton() const { return m_install; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_current = nullptr;
    QLabel* m_new = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_install = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace zircon
