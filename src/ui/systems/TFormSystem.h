#pragma once
// The dialog "Система": a system's properties and combination list, edited
// for an own system and shown read-only for another one. The list is
// normalised when its editor loses the focus; OK runs the checks in order
// and focuses the field that fails.
#include <QDialog>

#include "online/SystemsCatalogue.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zircon {

class Host;

class TFormSystem : public QDialog {
    Q_OBJECT
public:
    TFormSystem(Host& host, const SystemRecord& record, bool readOnly, QWidget* parent = nullptr);

    SystemRecord record() const;
    void normaliseList();
    bool tryAccept();
    void accept() override;

    QLineEdit* titleEdit() const { return m_title; }
    QLineEdit* numsEdit() const { return m_nums; }
    QPlainTextEdit* listEdit() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host& m_host;
    SystemRecord m_record;
    bool m_readOnly;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_author = nullptr;
    QLineEdit* m_url = nullptr;
    QPushButton* m_openUrl = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_nums = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_block = nullptr;
    QLineEdit* m_csize = nullptr;
    QLineEdit* m_created = nullptr;
    QLineEdit* m_downloads = nullptr;
    QLineEdit* m_last = nullptr;
    QPlainTextEdit* m_list = nullptr;
};

}  // namespace zircon
