/*
 * Builds the script-line dialog: a comment, the option controls and kScriptFilterCount filter
 * fields, each with a "..." button. loadLine splits an existing line into the fields with
 * readScriptLine and parseOptions. tryAccept refuses separator characters and rebuilds the line
 * into m_line with optionsText and composeScriptLine. editScriptLine runs these in order: the
 * draws default first, then the line, then the modal run. Filters are edited in the filter dialog
 * through editFilter, reached from a button or from a double click that eventFilter catches.
 */
#include "ui/scripts/TFormScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "core/host/Host.h"
#include "scripts/LineOptions.h"
#include "stats/TStatList.h"
#include "ui/scripts/TFormFilter.h"
#include "ui/widgets/DialogRunner.h"
#include "workbench/FilterItem.h"

namespace zircon {

namespace {

// The largest int, so any non-negative draw count can be excluded.
constexpr int kMaxDraws = 2147483647;
constexpr int kMinimumWidth = 640;  // filter texts are long

// Takes the name as a QString because the filter widget names are built with arg().
template <class W>
W* hinted(W* widget, const QString& name, const QString& hint)
{
    widget->setObjectName(name);
    QString tip = hint;
    tip.remove(u'\r');
    widget->setToolTip(tip);
    widget->setStatusTip(tip.section(u'\n', 0, 0));
    return widget;
}

// True when the text holds any of the three characters that tryAccept refuses.
bool breaksTheLine(const QString& text)
{
    return text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n');
}

}  // namespace

TFormScript::TFormScript(Host& host, const StatisticsView& view, const TStatList& list, QWidget* parent)
    : QDialog(parent), m_host(host), m_view(view), m_list(list)
{
    setObjectName(QStringLiteral("TFormScript"));
    setWindowTitle(zircon::tr("Элемент сценария"));
    setMinimumWidth(kMinimumWidth);

    m_comment = hinted(new QLineEdit(this), QStringLiteral("edComments"), zircon::tr("Комментарии (можно оставить пустым)"));

    auto* options = new QGroupBox(zircon::tr(" Опции "), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    m_start = hinted(new QComboBox(options), QStringLiteral("cbStartCombsType"), zircon::tr("Начальный список комбинаций"));
    // The row index is the stored value: loadLine sets it from options.startType and tryAccept
    // reads it back. The entries must therefore follow the type numbering, and the same holds for
    // the stake modes below.
    for (int t = 0; t < kStartTypeCount; ++t)
        m_start->addItem(startTypeEditorText(t));
    m_draws = hinted(new QSpinBox(options), QStringLiteral("edDrawsExclude"),
                     zircon::tr("Исключить указанное количество тиражей из списка комбинаций перед применением фильтров"));
    // The range starts at 0, so a line can exclude no draws at all.
    m_draws->setRange(0, kMaxDraws);
    m_stakeMode = hinted(new QComboBox(options), QStringLiteral("cbResultCombsMode"),
                         zircon::tr("В случае неоднозначного результата после применения фильтров выполнить действие"));
    for (int m = 0; m < kStakeModeCount; ++m)
        m_stakeMode->addItem(stakeModeEditorText(m));
    m_clear = hinted(new QCheckBox(zircon::tr("Удалить все ставки перед выполнением (накопление только рейтинга)"), options),
                     QStringLiteral("cbClearStakes"),
                     zircon::tr("Перед выполнением строки будет очищен файл ставок (для очень \"массивных\" сценариев, "
                                "дающих огромное количество ставок за раз)\r\nНа накопление рейтинга не влияет"));
    m_newOnly = hinted(new QCheckBox(zircon::tr("Только новые ставки (пропускать те ставки, которые уже есть в списке)"),
                                     options),
                       QStringLiteral("cbNewOnly"),
                       zircon::tr("Если комбинация уже есть в списке ставок, то она не будет добавлена в список ставок"));
    auto* startLabel = new QLabel(zircon::tr("Начальный список комбинаций:"), options);
    startLabel->setBuddy(m_start);
    auto* drawsLabel = new QLabel(zircon::tr("Кол-во тиражей:"), options);
    drawsLabel->setBuddy(m_draws);
    auto* modeLabel = new QLabel(zircon::tr("В случае неоднозначного результата после применения фильтров:"), options);
    modeLabel->setBuddy(m_stakeMode);
    // Labels above their fields: the start texts and the mode caption are long.
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->addWidget(startLabel, 0, 0);
    optionsLayout->addWidget(drawsLabel, 0, 1);
    optionsLayout->addWidget(m_start, 1, 0);
    optionsLayout->addWidget(m_draws, 1, 1);
    optionsLayout->addWidget(modeLabel, 2, 0, 1, 2);
    optionsLayout->addWidget(m_stakeMode, 3, 0, 1, 2);
    optionsLayout->addWidget(m_clear, 4, 0, 1, 2);
    optionsLayout->addWidget(m_newOnly, 5, 0, 1, 2);
    m_start->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_draws->setMinimumWidth(110);
    optionsLayout->setColumnStretch(0, 1);

    auto* filters = new QGroupBox(zircon::tr(" Фильтры "), this);
    filters->setObjectName(QStringLiteral("gbFilters"));
    auto* filtersLayout = new QGridLayout(filters);
    // n is 1-based to match the widget names, the captions and editFilter, while the arrays are
    // 0-based, hence n - 1.
    for (int n = 1; n <= kScriptFilterCount; ++n) {
        QLineEdit* edit = hinted(new QLineEdit(filters), QStringLiteral("edFilter%1").arg(n), fmt(zircon::tr("Фильтр %d"), n));
        // The dialog watches each filter field so that a double click can open the filter editor.
        edit->installEventFilter(this);
        QPushButton* button = hinted(new QPushButton(QStringLiteral("..."), filters), QStringLiteral("btnFilter%1").arg(n),
                                     zircon::tr("Редактировать фильтр"));
        // With auto-default off, a focused "..." button does not become the default button, and
        // Enter still triggers OK.
        button->setAutoDefault(false);
        // The width fits the three dots plus 24 pixels of padding.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
        // n is captured by value, so each button opens its own filter.
        connect(button, &QPushButton::clicked, this, [this, n] { editFilter(n); });
        auto* label = new QLabel(fmt(zircon::tr("Фильтр %d:"), n), filters);
        label->setBuddy(edit);
        filtersLayout->addWidget(label, n - 1, 0);
        filtersLayout->addWidget(edit, n - 1, 1);
        filtersLayout->addWidget(button, n - 1, 2);
        m_filters[size_t(n - 1)] = edit;
        m_buttons[size_t(n - 1)] = button;
    }

    auto* commentLabel = new QLabel(zircon::tr("Комментарии:"), this);
    commentLabel->setBuddy(m_comment);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Сохранить строку в сценарии"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить операцию и закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormScript::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormScript::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(commentLabel);
    layout->addWidget(m_comment);
    layout->addWidget(options);
    layout->addWidget(filters);
    layout->addWidget(buttons);

    // Tab runs through the comment and the options from top to bottom, then through each filter
    // field followed by its button.
    QWidget* prev = m_comment;
    for (QWidget* w : std::initializer_list<QWidget*>{m_start, m_draws, m_stakeMode, m_clear, m_newOnly}) {
        setTabOrder(prev, w);
        prev = w;
    }
    for (int i = 0; i < kScriptFilterCount; ++i) {
        setTabOrder(prev, m_filters[size_t(i)]);
        setTabOrder(m_filters[size_t(i)], m_buttons[size_t(i)]);
        prev = m_buttons[size_t(i)];
    }
}

void TFormScript::setDrawsDefault(int draws)
{
    m_draws->setValue(draws);
}

void TFormScript::loadLine(const QString& text)
{
    // The draws spin box is not touched here, so the value from setDrawsDefault survives an empty
    // line.
    if (text.isEmpty()) {
        m_comment->clear();
        m_start->setCurrentIndex(0);
        m_stakeMode->setCurrentIndex(0);
        m_clear->setChecked(false);
        m_newOnly->setChecked(false);
        for (QLineEdit* edit : m_filters)
            edit->clear();
        return;
    }
    const ScriptLineFields fields = readScriptLine(text);
    m_comment->setText(fields.comment);
    // The options are one text field of the line and are parsed separately. Their numbers become
    // combo indexes directly.
    const LineOptions options = parseOptions(fields.options);
    m_draws->setValue(options.draws);
    m_start->setCurrentIndex(options.startType);
    m_stakeMode->setCurrentIndex(options.stakeMode);
    m_clear->setChecked(options.clearStakes);
    m_newOnly->setChecked(options.newOnly);
    // Filter texts are copied as they are. They are parsed only when editFilter opens one.
    for (size_t i = 0; i < m_filters.size(); ++i)
        m_filters[i]->setText(fields.filters[i]);
}

bool TFormScript::tryAccept()
{
    // A "|" or a line break would move the fields after it or split the
    // line in the file; the field is named and nothing is written.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{m_filters[0], m_filters[1], m_filters[2], m_filters[3],
                                                             m_filters[4], m_filters[5], m_filters[6], m_comment}) {
        if (!breaksTheLine(edit->text()))
            continue;
        const QLabel* label = nullptr;
        // Finds the label whose buddy is the field. Its text is cleaned of "&" and a trailing ":",
        // so "Фильтр 3:" becomes "Фильтр 3". Without a label the object name, e.g. "edFilter3", is
        // used.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == edit)
                label = l;
        QString name = label ? label->text() : edit->objectName();
        name.remove(u'&');
        if (name.endsWith(u':'))
            name.chop(1);
        m_host.showMessage(MessageKind::Error,
                           fmt(zircon::tr("Поле \"%s\" не может содержать символ \"|\" или перевод строки!"), name));
        edit->setFocus();
        return false;
    }
    LineOptions options;
    options.draws = m_draws->value();
    // A combo with nothing selected gives -1, which is clamped to 0 before the narrowing.
    options.startType = static_cast<uint8_t>(std::max(0, m_start->currentIndex()));
    options.stakeMode = static_cast<uint8_t>(std::max(0, m_stakeMode->currentIndex()));
    options.clearStakes = m_clear->isChecked();
    options.newOnly = m_newOnly->isChecked();
    std::array<QString, kScriptFilterCount> filters;
    for (size_t i = 0; i < filters.size(); ++i)
        filters[i] = m_filters[i]->text();
    // If composeScriptLine throws, m_line is not assigned, the error is shown and the dialog stays
    // open.
    try {
        m_line = composeScriptLine(optionsText(options), filters, m_comment->text());
    } catch (const std::exception& e) {
        m_host.showMessage(MessageKind::Error, errorText(e));
        return false;
    }
    // Calls the base class directly, because accept() would call tryAccept again.
    QDialog::accept();
    return true;
}

void TFormScript::accept()
{
    tryAccept();
}

// The field's current text is parsed into an item. On OK the field gets FilterItemText's form of
// the item, so hand-typed text is rewritten. On Cancel the field keeps its text.
void TFormScript::editFilter(int n)
{
    QLineEdit* edit = filterEdit(n);
    TFilterItem item = ParseFilterItem(edit->text(), m_list);
    if (EditFilterItem(item, m_host, m_view, m_list, this))
        edit->setText(FilterItemText(item, m_list));
}

bool TFormScript::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on a filter field are consumed. Returning true stops the field from
    // handling the click itself, and everything else goes to the base class.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int n = 1; n <= kScriptFilterCount; ++n) {
            if (watched == filterEdit(n)) {
                editFilter(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFormScript::newLineTitle()
{
    return zircon::tr("Создание новой строки");
}

QString TFormScript::editLineTitle()
{
    return zircon::tr("Редактирование строки");
}

// Reads and writes the line through the pointer; on Cancel the text is left unchanged.
bool editScriptLine(const QString& title, int drawsDefault, QString* text, Host& host, const StatisticsView& view,
                    const TStatList& list, QWidget* parent)
{
    TFormScript dialog(host, view, list, parent);
    dialog.setWindowTitle(title);
    dialog.setDrawsDefault(drawsDefault);
    dialog.loadLine(*text);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    *text = dialog.line();
    return true;
}

}  // namespace zircon
