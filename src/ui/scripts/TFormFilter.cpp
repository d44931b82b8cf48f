/*
 * Builds the filter dialog and moves one TFilterItem into and out of it. The constructor fills
 * every chooser from the statistics view, the stat table and the selection and stop mode tables,
 * then seeds the coefficients from the list's configured weights. setItem overwrites those
 * defaults from an existing item, item() reads all fields back, and tryAccept runs checkFilterItem
 * on that reading before closing. updateWeightStates runs again whenever the selection mode or the
 * own-weights box changes, so the coefficient fields are live only when both allow it.
 * EditFilterItem ties these steps together in order around one modal run.
 */
#include "ui/scripts/TFormFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "core/Tr.h"
#include "core/host/Host.h"
#include "shell/StatisticsView.h"
#include "stats/SelectionModes.h"
#include "stats/StatTable.h"
#include "stats/TStatList.h"
#include "ui/widgets/DialogRunner.h"
#include "workbench/FilterItemCheck.h"

namespace zircon {

namespace {

// The largest value an int holds, so the stop spin box accepts any positive int.
constexpr int kMaxStopValue = 2147483647;
constexpr double kMaxCoef = 1000000.0;  // far beyond any useful weighting
// With three decimals a coefficient is shown and kept to 0.001, so 0.1234 becomes 0.123 in the
// spin box.
constexpr int kCoefDecimals = 3;

// Adds the shared description of the list formats after the translated heading, with a blank line
// between them. Every list field thus explains the same three forms: one value, a comma list, and
// low-high;step.
QString listFormatsHint(const char* first)
{
    return zircon::tr(first) + QStringLiteral("\r\n\r\n")
           + zircon::tr("Допустимые форматы:\r\n1 - одно значение\r\n1, 2, 3 - список значений через запятую\r\n"
                        "1-10;2 - нижняя и верхняя граница диапазона; шаг изменения");
}

// Names the widget for lookup, gives it the whole hint as its tooltip and only the first line as
// its status-bar text, and returns the same pointer so it can wrap a new-expression.
template <class W>
W* hinted(W* widget, const char* name, const QString& hint)
{
    widget->setObjectName(QString::fromLatin1(name));
    // The hints are written with "\r\n"; a tip breaks at "\n" alone.
    QString tip = hint;
    tip.remove(u'\r');
    widget->setToolTip(tip);
    // section(..., 0, 0) keeps the text before the first "\n". For a listFormatsHint text that is
    // only the heading, so the status bar shows a single line.
    widget->setStatusTip(tip.section(u'\n', 0, 0));
    return widget;
}

// Digits, ",", "-" and ";" only: what the list formats are written with.
void acceptListKeysOnly(QLineEdit* edit)
{
    // The validator is parented to the edit and is deleted with it. The pattern limits which keys
    // can be typed, not the syntax: text such as ";;" or "1-" still gets through.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,;\\-]*")), edit));
}

// Builds one weight coefficient field. The range is symmetric, so negative weights can be entered,
// and the arrow keys add or subtract 0.1.
QDoubleSpinBox* coefEdit(QWidget* parent, const char* name, const char* hint)
{
    auto* edit = hinted(new QDoubleSpinBox(parent), name, zircon::tr(hint));
    edit->setDecimals(kCoefDecimals);
    edit->setRange(-kMaxCoef, kMaxCoef);
    edit->setSingleStep(0.1);
    return edit;
}

}  // namespace

// The view and the list are held by reference, so both must outlive the dialog.
TFormFilter::TFormFilter(Host& host, const StatisticsView& view, const TStatList& list, QWidget* parent)
    : QDialog(parent), m_host(host), m_view(view), m_list(list)
{
    setObjectName(QStringLiteral("TFormFilter"));
    setWindowTitle(zircon::tr("Фильтр"));

    m_type = hinted(new QComboBox(this), "cbFilterType", zircon::tr("Тип фильтра"));
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_type->setMinimumContentsLength(40);
    m_type->setMaxVisibleItems(30);
    // Each entry shows its text and keeps its method index as item data. The chosen method is
    // therefore read from the data, not from the row. The text is repeated as a tooltip because
    // the combo may be narrower than long entries.
    for (const StatChooserEntry& e : view.statEntries()) {
        m_type->addItem(e.text, e.methodIndex);
        m_type->setItemData(m_type->count() - 1, e.text, Qt::ToolTipRole);
    }
    // A negative statIndex falls back to the first entry.
    m_type->setCurrentIndex(view.statIndex() >= 0 ? view.statIndex() : 0);

    m_lengths = hinted(new QLineEdit(this), "edDrawsCount", listFormatsHint("Количество тиражей для расчета статистики"));
    acceptListKeysOnly(m_lengths);
    // Starts with the statistics tab's single window length, e.g. "25". setItem replaces it only
    // with a non-empty saved text.
    m_lengths->setText(QString::number(view.windowLength()));

    m_sort = hinted(new QComboBox(this), "cbSortColumn", zircon::tr("Упорядочить полученную статистику по столбцу"));
    for (int c = 0; c < StatTable::kColumnCount; ++c)
        m_sort->addItem(StatTable::columnCaption(c));
    m_sort->setCurrentIndex(StatTable::ColCount);

    m_direction = hinted(new QComboBox(this), "cbDirection",
                         zircon::tr("Направление движения по списку статистики при обработке"));
    // Index 0 is top-down and index 1 is bottom-up. item() and setItem map bottomUp to exactly
    // these indexes, so the entries must keep this order.
    m_direction->addItems({zircon::tr("Сверху-вниз"), zircon::tr("Снизу-вверх")});
    m_direction->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_mode = hinted(new QComboBox(this), "cbFilterMode", zircon::tr("Режим отбора комбинаций"));
    // Index 1 means keep, which item() and setItem rely on, as they do for the direction.
    m_mode->addItems({zircon::tr("Удалить выделенные"), zircon::tr("Оставить выделенные")});

    m_multi = new QCheckBox(zircon::tr("Использовать режим одновременного выделения нескольких значений в списке"), this);
    m_multi->setObjectName(QStringLiteral("cbMultiSelect"));

    m_condition = hinted(new QComboBox(this), "cbSelectMode",
                         zircon::tr("Режим выделения значений для фильтра в списке статистики"));
    for (int m = 0; m < kSelectionModeCount; ++m)
        m_condition->addItem(selectionModeCaption(m));
    m_conditionValue = hinted(new QLineEdit(this), "edSelectValue", listFormatsHint("Учитываемые значения глубины"));
    acceptListKeysOnly(m_conditionValue);

    m_stop = hinted(new QComboBox(this), "cbStopMode", zircon::tr("Режим останова обработки"));
    for (int m = 0; m < kStopModeCount; ++m)
        m_stop->addItem(stopModeCaption(m));
    m_stopValue = hinted(new QSpinBox(this), "edStopValue", zircon::tr("Значение для режима остановки"));
    // The minimum of 1 means a stop value of zero cannot be entered.
    m_stopValue->setRange(1, kMaxStopValue);
    m_stopValue->setValue(1);

    m_weightsGroup = new QGroupBox(zircon::tr(" Коэффициенты для расчета значений \"Вес\" "), this);
    m_weightsGroup->setObjectName(QStringLiteral("gbWeights"));
    m_useWeights = new QCheckBox(zircon::tr("Использовать приведенные ниже коэффициенты для расчета значений \"Вес\""),
                                 m_weightsGroup);
    m_useWeights->setObjectName(QStringLiteral("cbUseWeights"));
    m_countCoef = coefEdit(m_weightsGroup, "edCountCoef", "Коэффициент для значений \"Количество\"");
    m_deviationCoef = coefEdit(m_weightsGroup, "edDeviationCoef", "Коэффициент для значений \"Отклонение\"");
    m_depthCoef = coefEdit(m_weightsGroup, "edDepthCoef", "Коэффициент для значений \"Глубина\"");
    m_percents = new QCheckBox(zircon::tr("Использовать значения в %"), m_weightsGroup);
    m_percents->setObjectName(QStringLiteral("cbUsePercents"));
    m_absValues = new QCheckBox(zircon::tr("Использовать абсолютные значения"), m_weightsGroup);
    m_absValues->setObjectName(QStringLiteral("cbUseAbsValues"));
    // Until an item is loaded, the coefficients show the list's configured weights.
    setCoefs(list.Config.Weights);

    // Each label is created in the same parent as its field, so labels for the weights go inside
    // the group box. The buddy link makes the label's mnemonic move focus to the field.
    auto labelled = [this](const char* text, QWidget* buddy) {
        auto* label = new QLabel(zircon::tr(text), buddy->parentWidget() ? buddy->parentWidget() : this);
        label->setBuddy(buddy);
        return label;
    };

    // A four-column grid: labels in columns 0 and 2, fields in columns 1 and 3, and the two field
    // columns share the extra width.
    auto* fields = new QGridLayout;
    int row = 0;
    fields->addWidget(labelled("Тип фильтра:", m_type), row, 0);
    fields->addWidget(m_type, row++, 1, 1, 3);
    fields->addWidget(labelled("Количество тиражей:", m_lengths), row, 0);
    fields->addWidget(m_lengths, row++, 1, 1, 3);
    fields->addWidget(labelled("Сортировать по столбцу:", m_sort), row, 0);
    fields->addWidget(m_sort, row, 1);
    fields->addWidget(labelled("Направление:", m_direction), row, 2);
    fields->addWidget(m_direction, row++, 3);
    fields->addWidget(labelled("Режим фильтра:", m_mode), row, 0);
    fields->addWidget(m_mode, row++, 1);
    fields->addWidget(m_multi, row++, 0, 1, 4);
    fields->addWidget(labelled("Режим выделения значений в списке статистики:", m_condition), row++, 0, 1, 4);
    fields->addWidget(m_condition, row, 0, 1, 2);
    fields->addWidget(labelled("Значения:", m_conditionValue), row, 2);
    fields->addWidget(m_conditionValue, row++, 3);
    fields->addWidget(labelled("Остановка по:", m_stop), row, 0);
    fields->addWidget(m_stop, row, 1);
    fields->addWidget(labelled("Значение:", m_stopValue), row, 2);
    fields->addWidget(m_stopValue, row++, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* weights = new QGridLayout(m_weightsGroup);
    weights->addWidget(m_useWeights, 0, 0, 1, 4);
    weights->addWidget(labelled("Количество:", m_countCoef), 1, 0);
    weights->addWidget(m_countCoef, 1, 1);
    weights->addWidget(m_percents, 1, 2, 1, 2);
    weights->addWidget(labelled("Отклонение:", m_deviationCoef), 2, 0);
    weights->addWidget(m_deviationCoef, 2, 1);
    weights->addWidget(m_absValues, 2, 2, 1, 2);
    weights->addWidget(labelled("Глубина:", m_depthCoef), 3, 0);
    weights->addWidget(m_depthCoef, 3, 1);
    weights->setColumnStretch(3, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Сохранить описание фильтра"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить операцию и закрыть окно"));
    // OK goes through the overridden accept, so the check always runs. Cancel closes without any
    // check.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormFilter::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_weightsGroup);
    layout->addWidget(buttons);

    // Screen order is the order of the keys.
    QWidget* order[] = {m_type,      m_lengths,   m_sort,      m_direction,     m_mode,      m_multi,
                        m_condition, m_conditionValue, m_stop, m_stopValue, m_useWeights, m_countCoef,
                        m_percents,  m_deviationCoef, m_absValues, m_depthCoef};
    // Links each widget to the one after it. The 16 widgets give 15 calls, so Tab follows the
    // array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The enabled state depends on two inputs, so both signals run the same method. The call below
    // sets the starting state.
    connect(m_condition, &QComboBox::currentIndexChanged, this, &TFormFilter::updateWeightStates);
    connect(m_useWeights, &QCheckBox::toggled, this, &TFormFilter::updateWeightStates);
    updateWeightStates();
}

void TFormFilter::setCoefs(const TWeightCoefs& coefs)
{
    m_countCoef->setValue(coefs.CountCoef);
    m_deviationCoef->setValue(coefs.DeviationCoef);
    m_depthCoef->setValue(coefs.DepthCoef);
    m_percents->setChecked(coefs.UsePercents);
    m_absValues->setChecked(coefs.UseAbsValues);
}

void TFormFilter::updateWeightStates()
{
    // The coefficient fields are enabled only when the selection mode uses weights and own weights
    // is checked. Under a mode that does not use weights the box itself is disabled, but it keeps
    // its checked state, and item() still reports that state.
    const bool weighted = selectionModeUsesWeights(m_condition->currentIndex());
    m_useWeights->setEnabled(weighted);
    const bool own = weighted && m_useWeights->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_countCoef, m_deviationCoef, m_depthCoef, m_percents, m_absValues})
        w->setEnabled(own);
}

void TFormFilter::setItem(const TFilterItem& item)
{
    // An inactive item keeps the constructor's defaults, so a new filter starts from the view's
    // settings.
    if (!item.active)
        return;
    // Looks up the method by item data. If no entry carries item.method, the first entry is
    // chosen.
    int entry = 0;
    for (int i = 0; i < m_type->count(); ++i) {
        if (m_type->itemData(i).toInt() == item.method) {
            entry = i;
            break;
        }
    }
    m_type->setCurrentIndex(entry);
    // Empty saved texts keep the defaults: the view's window length and an empty value field.
    if (!item.windowLengths.isEmpty())
        m_lengths->setText(item.windowLengths);
    m_sort->setCurrentIndex(item.sortColumn);
    m_direction->setCurrentIndex(item.bottomUp ? 1 : 0);
    m_multi->setChecked(item.multiSelect);
    m_mode->setCurrentIndex(item.keep ? 1 : 0);
    m_condition->setCurrentIndex(item.condition);
    if (!item.conditionValue.isEmpty())
        m_conditionValue->setText(item.conditionValue);
    m_useWeights->setChecked(item.ownWeights);
    // Without own weights the configured weights are shown, so ticking the box later starts from
    // those values.
    setCoefs(item.ownWeights ? item.weights : m_list.Config.Weights);
    m_stop->setCurrentIndex(item.stopRule);
    m_stopValue->setValue(item.stopValue);
    // The setters above emit change signals only when a value actually changes. This call covers
    // the case where neither the condition nor the box changed.
    updateWeightStates();
}

TFilterItem TFormFilter::item() const
{
    TFilterItem f;
    f.active = true;
    // A chooser with no selection gives method -1.
    f.method = m_type->currentIndex() >= 0 ? m_type->currentData().toInt() : -1;
    f.windowLengths = m_lengths->text().trimmed();
    f.sortColumn = m_sort->currentIndex();
    f.bottomUp = m_direction->currentIndex() == 1;
    f.multiSelect = m_multi->isChecked();
    f.keep = m_mode->currentIndex() == 1;
    // A combo with nothing selected returns -1. max clamps it to 0 before the narrowing to
    // uint8_t.
    f.condition = static_cast<uint8_t>(std::max(0, m_condition->currentIndex()));
    f.conditionValue = m_conditionValue->text().trimmed();
    f.ownWeights = m_useWeights->isChecked();
    f.weights = {m_countCoef->value(), m_deviationCoef->value(), m_depthCoef->value(), m_percents->isChecked(),
                 m_absValues->isChecked()};
    f.stopRule = static_cast<uint8_t>(std::max(0, m_stop->currentIndex()));
    f.stopValue = m_stopValue->value();
    // methodText is built only when the method index is inside the list, as the item's code, ":"
    // and the window text, e.g. "code:10-20;5".
    if (f.method >= 0 && f.method < m_list.Count())
        f.methodText = m_list.ItemCode(f.method) + u':' + f.windowLengths;
    return f;
}

bool TFormFilter::tryAccept()
{
    // The check uses the same item() that the caller will read, so what passes the check is
    // exactly what EditFilterItem returns.
    const std::optional<FilterCheckFailure> failure = checkFilterItem(item(), m_list);
    if (failure) {
        m_host.showMessage(MessageKind::Error, failure->message);
        using Field = FilterCheckFailure::Field;
        // Sends focus to the field at fault. Any field not named here goes to the stop chooser.
        QWidget* focus = failure->field == Field::WindowLengths    ? static_cast<QWidget*>(m_lengths)
                         : failure->field == Field::Condition      ? static_cast<QWidget*>(m_condition)
                         : failure->field == Field::ConditionValue ? static_cast<QWidget*>(m_conditionValue)
                                                                   : static_cast<QWidget*>(m_stop);
        focus->setFocus();
        // For a text field the whole text is selected, so typing replaces it.
        if (auto* edit = qobject_cast<QLineEdit*>(focus))
            edit->selectAll();
        return false;
    }
    // Calls the base class directly, because calling accept() here would call tryAccept again.
    QDialog::accept();
    return true;
}

void TFormFilter::accept()
{
    tryAccept();
}

// The item is written back only on Accepted, so Cancel leaves the caller's item unchanged.
bool EditFilterItem(TFilterItem& item, Host& host, const StatisticsView& view, const TStatList& list, QWidget* parent)
{
    TFormFilter dialog(host, view, list, parent);
    dialog.setItem(item);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    item = dialog.item();
    return true;
}

}  // namespace zircon
