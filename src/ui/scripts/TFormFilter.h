#pragma once
// The dialog "Фильтр": one filter description (TFilterItem) edited field by
// field, for a filter of a script line. The method list is the statistics
// chooser's, the window length starts at the statistics tab's. On OK the
// description is checked (checkFilterItem); a failure is shown and the
// dialog stays open with the focus on the field at fault.
#include <QDialog>

#include "workbench/FilterItem.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace zircon {

class Host;
class StatisticsView;
class TStatList;

class TFormFilter : public QDialog {
    Q_OBJECT
public:
    TFormFilter(Host& host, const StatisticsView& view, const TStatList& list, QWidget* parent = nullptr);

    // Fills the fields from an active item; an inactive one leaves the
    // defaults. Without own weights the coefficients are the configured ones.
    void setItem(const TFilterItem& item);
    // The fields as an active item.
    TFilterItem item() const;

    // Checks the fields; on success closes with Accepted.
    bool tryAccept();
    void accept() override;

    QComboBox* typeChooser() const { return m_type; }
    QLineEdit* lengthsEdit() const { return m_lengths; }
    QComboBox* sortChooser() const { return m_sort; }
    QComboBox* directionChooser() const { return m_direction; }
    QComboBox* modeChooser() const { return m_mode; }
    QCheckBox* multiSelectBox() const { return m_multi; }
    QComboBox* conditionChooser() const { return m_condition; }
    QLineEdit* conditionValueEdit() const { return m_conditionValue; }
    QComboBox* stopChooser() const { return m_stop; }
    QSpinBox* stopValueEdit() const { return m_stopValue; }
    QCheckBox* weightsBox() const { return m_useWeights; }
    QDoubleSpinBox* countCoefEdit() const { return m_countCoef; }
    QDoubleSpinBox* deviationCoefEdit() const { return m_deviationCoef; }
    QDoubleSpinBox* depthCoefEdit() const { return m_depthCoef; }
    QCheckBox* percentsBox() const { return m_percents; }
    QCheckBox* absValuesBox() const { return m_absValues; }

private:
    void updateWeightStates();
    void setCoefs(const TWeightCoefs& coefs);

    Host& m_host;
    const StatisticsView& m_view;
    const TStatList& m_list;
    QComboBox* m_type = nullptr;
    QLineEdit* m_lengths = nullptr;
    QComboBox* m_sort = nullptr;
    QComboBox* m_direction = nullptr;
    QComboBox* m_mode = nullptr;
    QCheckBox* m_multi = nullptr;
    QComboBox* m_condition = nullptr;
    QLineEdit* m_conditionValue = nullptr;
    QComboBox* m_stop = nullptr;
    QSpinBox* m_stopValue = nullptr;
    QGroupBox* m_weightsGroup = nullptr;
    QCheckBox* m_useWeights = nullptr;
    QDoubleSpinBox* m_countCoef = nullptr;
    QDoubleSpinBox* m_deviationCoef = nullptr;
    QDoubleSpinBox* m_depthCoef = nullptr;
    QCheckBox* m_percents = nullptr;
    QCheckBox* m_absValues = nullptr;
};

// Opens the filter dialog on a copy of `item`; on OK writes the dialog's
// values back into `item` and returns true.
bool EditFilterItem(TFilterItem& item, Host& host, const StatisticsView& view, const TStatList& list,
                    QWidget* parent = nullptr);

}  // namespace zircon
