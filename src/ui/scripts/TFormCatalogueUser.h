#pragma once
// Asked once, before this installation first publishes or rates: the name
// the catalogue shows as author and the e-mail that tells the user's own
// scripts. Both are kept in the settings.
#include <QDialog>

class QLineEdit;

namespace zircon {

class Host;

class TFormCatalogueUser : public QDialog {
    Q_OBJECT
public:
    TFormCatalogueUser(const QString& name, const QString& mail, Host& host, QWidget* parent = nullptr);

    QString name() const;
    QString mail() const;
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* mailEdit() const { return m_mail; }

    void accept() override;

private:
    Host& m_host;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_mail = nullptr;
};

}  // namespace zircon
