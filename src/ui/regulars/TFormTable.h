#pragma once
// The creation dialog of a regular, "Добавление регулярной ставки": the
// comment, a constant start typed or taken from the one selected combination
// (or one regular per selected combination), or the numbers of the previous
// draw, and the step.
#include <QDialog>

#include <vector>

#include "stakes/Regulars.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zircon {

class Host;

class TFormTable : public QDialog {
    Q_OBJECT
public:
    TFormTable(Host& host, const Regulars& existing, QWidget* parent = nullptr);

    // Fills the fields from the prepared draft; `selected` are the
    // combinations selected in the list, which the creation concerns.
    void setDraft(const RegularDraft& prepared, const std::vector<ListedComb>& selected);
    // The draft as accepted.
    const RegularDraft& draft() const { return m_result; }

    // Checks, in order: the typed start of a constant start that concerns at
    // most one combination (none selected: the start is typed), the comment,
    // its uniqueness, and the uniqueness of the comments the creation would
    // generate. Shows the first fault, puts the focus on its field and stays
    // open.
    bool tryAccept();
    void accept() override;

    QLineEdit* commentEdit() const { return m_comment; }
    QRadioButton* useMyCombRadio() const { return m_useMyComb; }
    QRadioButton* useLastDrawRadio() const { return m_useLastDraw; }
    QLineEdit* combStartEdit() const { return m_start; }
    QSpinBox* stepEdit() const { return m_step; }

private:
    // The start edit takes input only for a constant start of at most one
    // combination.
    void updateStartEdit();
    bool startConcernsOne() const { return m_selected.size() <= 1; }

    Host& m_host;
    const Regulars& m_existing;
    RegularDraft m_prepared;
    RegularDraft m_result;
    std::vector<ListedComb> m_selected;
    QLineEdit* m_comment = nullptr;
    QRadioButton* m_useMyComb = nullptr;
    QRadioButton* m_useLastDraw = nullptr;
    QLineEdit* m_start = nullptr;
    QSpinBox* m_step = nullptr;
};

}  // namespace zircon
