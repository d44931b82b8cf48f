#pragma once
// The dialog "Сетевые службы": where the draw results, the proxy list, the
// catalogue and the updates are fetched from, and the extra certificates the
// client trusts (section NETWORK of the settings file, kept there as before).
#include <QDialog>

#include "core/NetworkSettings.h"

class QLineEdit;
class QToolButton;

namespace zircon {

class TFormNetwork : public QDialog {
    Q_OBJECT
public:
    // `dataDir` resolves a relative certificate file for the file chooser.
    TFormNetwork(const NetworkSettings& settings, const QString& dataDir, QWidget* parent = nullptr);

    // The settings as edited; blanks around the texts go.
    NetworkSettings result() const;

    QLineEdit* drawsEdit() const { return m_draws; }
    QLineEdit* proxyListEdit() const { return m_proxyList; }
    QLineEdit* catalogueEdit() const { return m_catalogue; }
    QLineEdit* updateEdit() const { return m_update; }
    QLineEdit* caFileEdit() const { return m_caFile; }

private:
    void chooseCaFile();

    QString m_dataDir;
    QLineEdit* m_draws = nullptr;
    QLineEdit* m_proxyList = nullptr;
    QLineEdit* m_catalogue = nullptr;
    QLineEdit* m_update = nullptr;
    QLineEdit* m_caFile = nullptr;
    QToolButton* m_caFileButton = nullptr;
};

}  // namespace zircon
