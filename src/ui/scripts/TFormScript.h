#pragma once
// The dialog "Элемент сценария": one step line of a script composed field by
// field: the comment, the options (start list, draws to exclude, stake mode,
// the clear and new-only flags) and seven filters, each opened in the filter
// dialog by its "..." button or a double click on its field.
#include <QDialog>

#include <array>

#include "scripts/ScriptLine.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zircon {

class Host;
class StatisticsView;
class TStatList;

class TFormScript : public QDialog {
    Q_OBJECT
public:
    TFormScript(Host& host, const StatisticsView& view, const TStatList& list, QWidget* parent = nullptr);

    // The draws-count default, kept when the loaded line is empty.
    void setDrawsDefault(int draws);
    // Fills the fields from a step line; an empty text clears them.
    void loadLine(const QString& text);
    // The line the fields compose (set when the dialog was accepted).
    QString line() const { return m_line; }

    // Composes the line; a field holding "|", CR or LF is refused with an
    // error box and the focus on it, the dialog staying open.
    bool tryAccept();
    void accept() override;

    // Filter n (1..7) in the filter dialog; on OK its canonical text.
    void editFilter(int n);

    static QString newLineTitle();   // "Создание новой строки"
    static QString editLineTitle();  // "Редактирование строки"

    QLineEdit* commentEdit() const { return m_comment; }
    QComboBox* startChooser() const { return m_start; }
    QSpinBox* drawsEdit() const { return m_draws; }
    QComboBox* stakeModeChooser() const { return m_stakeMode; }
    QCheckBox* clearBox() const { return m_clear; }
    QCheckBox* newOnlyBox() const { return m_newOnly; }
    QLineEdit* filterEdit(int n) const { return m_filters[size_t(n - 1)]; }
    QPushButton* filterButton(int n) const { return m_buttons[size_t(n - 1)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host& m_host;
    const StatisticsView& m_view;
    const TStatList& m_list;
    QLineEdit* m_comment = nullptr;
    QComboBox* m_start = nullptr;
    QSpinBox* m_draws = nullptr;
    QComboBox* m_stakeMode = nullptr;
    QCheckBox* m_clear = nullptr;
    QCheckBox* m_newOnly = nullptr;
    std::array<QLineEdit*, kScriptFilterCount> m_filters{};
    std::array<QPushButton*, kScriptFilterCount> m_buttons{};
    QString m_line;
};

// The line editor on `text` (edit_line): true with the composed line in
// `text` on OK; false, the text unchanged, on Cancel.
bool editScriptLine(const QString& title, int drawsDefault, QString* text, Host& host, const StatisticsView& view,
                    const TStatList& list, QWidget* parent = nullptr);

}  // namespace zircon
