/*
 * Tests the system settings dialog `TFormConfig` on a sample configuration whose every field
 * differs from the defaults. It checks how each field appears when the dialog opens, and that an
 * untouched dialog returns its input. Edits made the way a user makes them must reach `result()`.
 * The fields' validators are checked, along with how the segment values re-lay when the matrix
 * width changes. Bad segment values must be reported through the error sink. Widgets are found by
 * object name, and table cells are edited through their delegates with synthetic keys, so
 * validators and commit handling take part. `staleGroups` compares the opened and the returned
 * configuration.
 */
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QValidator>

#include "ui/main/TFormConfig.h"

namespace zircon {
namespace {

TSegmentMap mixedSegments()
{
    TSegmentMap s{};
    // Number n gets n % 9 + 1, so values cycle through 1..9. For example, number 8 gets 9, number
    // 12 gets 4 and number 69 gets 7.
    for (int n = 1; n <= kMainMax; ++n)
        s[static_cast<size_t>(n - 1)] = static_cast<uint8_t>(n % 9 + 1);
    return s;
}

// A configuration every field of which differs from the defaults and is
// shown exactly by the dialog (two decimals for money, three for weights).
TConfigData sampleConfig()
{
    // Money is stored in ten-thousandths of the shown amount: a `Cost` of 25000 shows as "2.50",
    // and a prize of 40000 shows as "4.00".
    TConfigData c;
    c.MatrixCols = 7;
    c.ChannelSize = 12;
    c.Cost = 25000;
    c.MaxStake = 7;
    // The prize for 5 matches needs a 64-bit literal; it shows as "1000000.00".
    c.Profits = {{0, 0}, {1, 0}, {2, 40000}, {3, 100000}, {4, 1000000}, {5, 10000000000LL}};
    // The first three values are the weight coefficients and the two flags follow, as the result
    // checks read them: count, deviation and depth, then use-percents and use-absolute-values.
    c.Weights = {0.5, -1.25, 2.0, true, false};
    c.Segments = mixedSegments();
    return c;
}

// A missing widget is recorded as a failure but returned as null, so the test carries on and
// reports every missing name.
template <class W>
W* child(TFormConfig& d, const char* name)
{
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

struct Widgets {
    // Resolves every field once by object name, so each test reads them by member.
    explicit Widgets(TFormConfig& d)
        : cost(child<QLineEdit>(d, "edCost")),
          stakeMaxLen(child<QSpinBox>(d, "edStakeMaxLen")),
          profits(child<QTableWidget>(d, "edProfits")),
          coefCount(child<QLineEdit>(d, "edCoefCount")),
          coefDeviation(child<QLineEdit>(d, "edCoefDeviation")),
          coefLevel(child<QLineEdit>(d, "edCoefLevel")),
          coefPercents(child<QCheckBox>(d, "cbCoefPercents")),
          coefAbs(child<QCheckBox>(d, "cbCoefAbs")),
          matrixCol(child<QSpinBox>(d, "edMatrixCol")),
          matrixRow(child<QSpinBox>(d, "edMatrixRow")),
          segments(child<QTableWidget>(d, "sgSegments")),
          channelSize(child<QSpinBox>(d, "edChannelSize"))
    {
    }
    QLineEdit* cost;
    QSpinBox* stakeMaxLen;
    QTableWidget* profits;
    QLineEdit* coefCount;
    QLineEdit* coefDeviation;
    QLineEdit* coefLevel;
    QCheckBox* coefPercents;
    QCheckBox* coefAbs;
    QSpinBox* matrixCol;
    QSpinBox* matrixRow;
    QTableWidget* segments;
    QSpinBox* channelSize;
};

QString cellText(const QTableWidget* t, int row, int column)
{
    // A missing item yields a marker text, so the comparison fails instead of dereferencing null.
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

// Opens the cell's editor, types the keys into it and presses Enter, the way
// the user changes a cell; returns the text the editor held when committed.
QString typeIntoCell(QTableWidget* table, int row, int column, const QString& keys)
{
    // A missing cell gives a marker text instead of a crash.
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return QStringLiteral("<no item>");
    // Opening the editor goes through the column's delegate, so its validator is in place.
    table->editItem(item);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // When the dialog isn't focused, the editor is looked up under the table's viewport instead.
    if (!editor)
        editor = table->viewport()->findChild<QLineEdit*>();
    if (!editor)
        return QStringLiteral("<no editor>");
    // Selecting all and pressing Delete clears the old value before typing.
    editor->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &del);
    for (QChar ch : keys) {
        // Each character goes in as its own key event carrying only text, so the validator can
        // refuse it like a typed key. "1a2,5" therefore ends as "12,5".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &press);
    }
    // The text is read before Enter, because committing ends the editing.
    const QString typed = editor->text();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // Lets the delegate's commit and the editor's removal finish before the cell is read.
    QCoreApplication::processEvents();
    return typed;
}

QValidator::State check(const QValidator* v, const char* text)
{
    QString t = QString::fromUtf8(text);
    int pos = static_cast<int>(t.size());
    // The cursor sits at the end as after typing. A missing validator counts as `Invalid`, so
    // cases that expect acceptance fail.
    return v ? v->validate(t, pos) : QValidator::Invalid;
}

TEST(TFormConfig, OpensOnTheConfiguration)
{
    const TConfigData c = sampleConfig();
    TFormConfig d(c);
    Widgets w(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры системы"));
    // Cost 25000 is 2.50 in shown units.
    EXPECT_EQ(w.cost->text(), QStringLiteral("2.50"));
    EXPECT_EQ(w.stakeMaxLen->value(), 7);
    ASSERT_EQ(w.profits->rowCount(), 6);
    ASSERT_EQ(w.profits->columnCount(), 2);
    EXPECT_EQ(w.profits->horizontalHeaderItem(0)->text(), QStringLiteral("Совпадений"));
    EXPECT_EQ(w.profits->horizontalHeaderItem(1)->text(), QStringLiteral("Сумма выигрыша"));
    // Prize values divided by 10000, with two decimals; 10000000000 shows as "1000000.00".
    const char* values[] = {"0.00", "0.00", "4.00", "10.00", "100.00", "1000000.00"};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(cellText(w.profits, r, 0), QString::number(r));
        EXPECT_EQ(cellText(w.profits, r, 1), QString::fromLatin1(values[r])) << r;
        EXPECT_FALSE(w.profits->item(r, 0)->flags() & Qt::ItemIsEditable) << "row names are fixed";
        EXPECT_TRUE(w.profits->item(r, 1)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(w.coefCount->text(), QStringLiteral("0.500"));
    EXPECT_EQ(w.coefDeviation->text(), QStringLiteral("-1.250"));
    EXPECT_EQ(w.coefLevel->text(), QStringLiteral("2.000"));
    EXPECT_TRUE(w.coefPercents->isChecked());
    EXPECT_FALSE(w.coefAbs->isChecked());
    EXPECT_EQ(w.coefPercents->text(), QStringLiteral("Использовать значения в %"));
    EXPECT_EQ(w.coefAbs->text(), QStringLiteral("Использовать абсолютные значения"));
    EXPECT_EQ(w.matrixCol->value(), 7);
    // Rows are derived, not edited: 69 numbers in 7 columns need 10 rows.
    EXPECT_EQ(w.matrixRow->value(), 10);
    EXPECT_TRUE(w.matrixRow->isReadOnly());
    EXPECT_EQ(w.channelSize->value(), 12);
    EXPECT_EQ(w.segments->columnCount(), 7);
    EXPECT_EQ(w.segments->rowCount(), 10);
    EXPECT_EQ(cellText(w.segments, 0, 0), QString::number(c.Segments[0]));
    // Cell (9,5) holds number 9·7+5+1 = 69, which is index 68.
    EXPECT_EQ(cellText(w.segments, 9, 5), QString::number(c.Segments[68]));

    // Untouched, the dialog gives back what it was opened on.
    EXPECT_EQ(d.result(), c);
}

TEST(TFormConfig, LabelsAndHiddenExtendedStake)
{
    TFormConfig d(sampleConfig());
    d.show();
    QCoreApplication::processEvents();
    Widgets w(d);
    QStringList shown;
    QLabel* stakeLabel = nullptr;
    // The extended-stake label is found by its text even while hidden. Only visible labels count
    // as shown, and the dialog was shown first so that visibility is meaningful.
    for (QLabel* l : d.findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("Расширенная ставка:"))
            stakeLabel = l;
        else if (l->isVisible())
            shown.append(l->text());
    }
    for (const char* text : {"Стоимость ставки:", "Размеры выигрышей:", "Количество:", "Отклонение:", "Глубина:",
                             "Размер матрицы:", "Сегменты матрицы:", "Размер канала:"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    ASSERT_NE(stakeLabel, nullptr);
    EXPECT_FALSE(stakeLabel->isVisible());
    // The weight coefficients say what they are for.
    const auto* weights = d.findChild<QGroupBox*>(QStringLiteral("gbWeights"));
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->title(), QStringLiteral("Коэффициенты для расчета значений \"Вес\""));
    EXPECT_FALSE(w.stakeMaxLen->isVisible());
    // The hidden value passes through untouched even when it is outside what
    // the field could show.
    TConfigData odd = sampleConfig();
    // 42 is outside the hidden field's range, yet `result()` must still return it.
    odd.MaxStake = 42;
    TFormConfig d2(odd);
    EXPECT_EQ(d2.result().MaxStake, 42);
}

TEST(TFormConfig, LimitsOfTheSpinFields)
{
    TConfigData c = sampleConfig();
    // Out-of-range values are clamped by the spin boxes: 2 becomes 4 and 0 becomes 1, and one
    // column makes 69 rows.
    c.ChannelSize = 2;  // below what the dialog offers
    c.MatrixCols = 0;
    TFormConfig d(c);
    Widgets w(d);
    EXPECT_EQ(w.matrixCol->minimum(), 1);
    EXPECT_EQ(w.matrixCol->maximum(), 69);
    EXPECT_EQ(w.channelSize->minimum(), 4);
    EXPECT_EQ(w.channelSize->maximum(), 69);
    EXPECT_EQ(w.channelSize->value(), 4);
    EXPECT_EQ(w.matrixCol->value(), 1);
    EXPECT_EQ(w.matrixRow->value(), 69);
    // `result()` returns the clamped values, so both fields count as changed against the input.
    const TConfigData r = d.result();
    EXPECT_EQ(r.ChannelSize, 4);
    EXPECT_EQ(r.MatrixCols, 1);
    // So the prefetch files of both groups are rebuilt for what the dialog gave.
    EXPECT_EQ(staleGroups(c, r), (std::set<int>{3, 4}));
}

TEST(TFormConfig, ChangedFieldsReachTheResult)
{
    const TConfigData c = sampleConfig();
    TFormConfig d(c);
    d.show();
    QCoreApplication::processEvents();
    Widgets w(d);
    // A comma is taken as the decimal sign: "3,75" becomes 37500.
    w.cost->setText(QStringLiteral("3,75"));
    // "2500000,5" becomes 25000005000 and "6.25" becomes 62500 in the result.
    EXPECT_EQ(typeIntoCell(w.profits, 5, 1, QStringLiteral("2500000,5")), QStringLiteral("2500000,5"));
    EXPECT_EQ(typeIntoCell(w.profits, 2, 1, QStringLiteral("6.25")), QStringLiteral("6.25"));
    w.coefCount->setText(QStringLiteral("1,5"));
    w.coefDeviation->setText(QStringLiteral("-0.125"));
    // An empty coefficient reads as 0.
    w.coefLevel->setText(QString());
    w.coefPercents->setChecked(false);
    w.coefAbs->setChecked(true);
    w.channelSize->setValue(20);
    EXPECT_EQ(typeIntoCell(w.segments, 1, 0, QStringLiteral("2")), QStringLiteral("2"));  // number 8, was 9

    const TConfigData r = d.result();
    // Each amount in the result is the typed value times 10000.
    EXPECT_EQ(r.Cost, 37500);
    const std::vector<TProfitItem> profits = {{0, 0}, {1, 0}, {2, 62500}, {3, 100000}, {4, 1000000}, {5, 25000005000LL}};
    EXPECT_EQ(r.Profits, profits);
    EXPECT_DOUBLE_EQ(r.Weights.CountCoef, 1.5);
    EXPECT_DOUBLE_EQ(r.Weights.DeviationCoef, -0.125);
    EXPECT_DOUBLE_EQ(r.Weights.DepthCoef, 0.0);
    EXPECT_FALSE(r.Weights.UsePercents);
    EXPECT_TRUE(r.Weights.UseAbsValues);
    EXPECT_EQ(r.ChannelSize, 20);
    EXPECT_EQ(r.MatrixCols, 7);
    // Only number 8 (index 7) changed, from 9 to 2; every other segment keeps its value.
    TSegmentMap segments = c.Segments;
    segments[7] = 2;
    EXPECT_EQ(r.Segments, segments);
    EXPECT_EQ(r.MaxStake, c.MaxStake);
    EXPECT_EQ(staleGroups(c, r), (std::set<int>{3, 5}));
}

TEST(TFormConfig, ShorterPrizeListOpensAsSixRows)
{
    TConfigData c = sampleConfig();
    // Only the prize for 5 matches is given; rows 0 to 4 are filled with zero.
    c.Profits = {{5, 5000000}};
    TFormConfig d(c);
    Widgets w(d);
    ASSERT_EQ(w.profits->rowCount(), 6);
    EXPECT_EQ(cellText(w.profits, 0, 1), QStringLiteral("0.00"));
    EXPECT_EQ(cellText(w.profits, 5, 1), QStringLiteral("500.00"));
    // The result always lists six rows, one per match count from 0 to 5.
    const std::vector<TProfitItem> six = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 5000000}};
    EXPECT_EQ(d.result().Profits, six);
}

TEST(TFormConfig, OnlyAllowedCharactersCanBeTyped)
{
    TFormConfig d(sampleConfig());
    Widgets w(d);
    QWidget* host = w.profits->viewport();
    // Editors are made straight from the delegates, without showing the dialog, just to reach
    // their validators.
    QStyleOptionViewItem option;
    QWidget* profitEditor =
        w.profits->itemDelegateForColumn(1)->createEditor(host, option, w.profits->model()->index(0, 1));
    QWidget* segmentEditor = w.segments->itemDelegate()->createEditor(w.segments->viewport(), option,
                                                                       w.segments->model()->index(0, 0));
    // The prize and cost validators share one set of expected answers.
    const QValidator* amount = qobject_cast<QLineEdit*>(profitEditor)->validator();
    const QValidator* segment = qobject_cast<QLineEdit*>(segmentEditor)->validator();
    const QValidator* cost = w.cost->validator();
    const QValidator* weight = w.coefDeviation->validator();

    struct Case {
        const char* text;
        bool amount;   // prizes and the stake price
        bool weight;   // coefficients
        bool segment;  // segment cells
    };
    // A case counts as accepted when the validator doesn't return `Invalid`, so intermediate input
    // such as "" passes. Amounts allow four decimals ("1.2345"), while weights stop at three. Only
    // weights take a minus sign. Segment cells take digits only, and "12" gets through here; its
    // range is checked on commit.
    const Case cases[] = {
        {"12", true, true, true},      {"12.5", true, true, false},   {"12,5", true, true, false},
        {"", true, true, true},        {"-1", false, true, false},    {"-1.250", false, true, false},
        {"1.2345", true, false, false}, {"12a", false, false, false}, {"1.2.3", false, false, false},
        {"1 2", false, false, false},  {"e5", false, false, false},   {"+1", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(amount, c.text) != QValidator::Invalid, c.amount) << "prize " << c.text;
        EXPECT_EQ(check(cost, c.text) != QValidator::Invalid, c.amount) << "cost " << c.text;
        EXPECT_EQ(check(weight, c.text) != QValidator::Invalid, c.weight) << "weight " << c.text;
        EXPECT_EQ(check(segment, c.text) != QValidator::Invalid, c.segment) << "segment " << c.text;
    }
    // The editors were made by hand, so they are deleted here.
    delete profitEditor;
    delete segmentEditor;

    // Typed through the editor, a letter does not get in.
    d.show();
    QCoreApplication::processEvents();
    // The letter is refused while typing, and 12,5 is stored as 125000.
    EXPECT_EQ(typeIntoCell(w.profits, 3, 1, QStringLiteral("1a2,5")), QStringLiteral("12,5"));
    EXPECT_EQ(cellText(w.profits, 3, 1), QStringLiteral("12,5"));
    EXPECT_EQ(d.result().Profits[3].Profit, 125000);
}

TEST(TFormConfig, ChangingTheColumnCountRelaysTheSegments)
{
    const TConfigData c = sampleConfig();
    TFormConfig d(c);
    Widgets w(d);
    struct Case {
        int columns;
        int rows;
    };
    // The row count is 69 divided by the columns, rounded up: 10→7, 1→69, 69→1, 5→14, 23→3. The
    // last case returns to 7.
    const Case cases[] = {{10, 7}, {1, 69}, {69, 1}, {5, 14}, {23, 3}, {7, 10}};
    for (const Case& k : cases) {
        w.matrixCol->setValue(k.columns);
        ASSERT_EQ(w.segments->columnCount(), k.columns);
        ASSERT_EQ(w.segments->rowCount(), k.rows);
        EXPECT_EQ(w.matrixRow->value(), k.rows) << k.columns;
        for (int r = 0; r < k.rows; ++r) {
            for (int col = 0; col < k.columns; ++col) {
                const int n = r * k.columns + col + 1;
                const QTableWidgetItem* item = w.segments->item(r, col);
                ASSERT_NE(item, nullptr);
                // Cell (r,col) holds number r·columns+col+1. Cells past 69 fill the last row and
                // stay blank.
                if (n <= 69) {
                    EXPECT_EQ(item->text(), QString::number(c.Segments[static_cast<size_t>(n - 1)])) << n;
                    EXPECT_TRUE(item->flags() & Qt::ItemIsSelectable) << n;
                    EXPECT_TRUE(item->flags() & Qt::ItemIsEditable) << n;
                } else {
                    EXPECT_EQ(item->text(), QString()) << k.columns << ": " << r << "," << col;
                    EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable) << n;
                    EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled) << n;
                }
            }
        }
        // Re-laying changes only the width; the values per number are unchanged.
        const TConfigData r = d.result();
        EXPECT_EQ(r.MatrixCols, k.columns);
        EXPECT_EQ(r.Segments, c.Segments) << k.columns;
    }
}

TEST(TFormConfig, EditedSegmentSurvivesARelayout)
{
    TFormConfig d(sampleConfig());
    d.show();
    QCoreApplication::processEvents();
    Widgets w(d);
    // Number 69 in the 7-wide matrix.
    ASSERT_EQ(typeIntoCell(w.segments, 9, 5, QStringLiteral("3")), QStringLiteral("3"));
    // Values follow their number, not their cell. Number 69 moves from (9,5) to (6,8), since
    // 6·10+8+1 = 69, and then to (0,68).
    w.matrixCol->setValue(10);
    EXPECT_EQ(cellText(w.segments, 6, 8), QStringLiteral("3"));  // number 69 in the 10-wide one
    w.matrixCol->setValue(69);
    EXPECT_EQ(cellText(w.segments, 0, 68), QStringLiteral("3"));
    EXPECT_EQ(d.result().Segments[68], 3);
}

TEST(TFormConfig, BadSegmentValueTable)
{
    struct Case {
        const char* typed;
        const char* message;  // nullptr: none
        const char* cell;
        uint8_t segment;
    };
    // Values outside 1..9 raise one message using "\r\r" line breaks and are reset to 1. An empty
    // cell quietly becomes 1 while staying empty on screen.
    const Case cases[] = {
        {"0", "Некорректное значение: 0!\r\rУкажите любое число от 1 до 9", "1", 1},
        {"12", "Некорректное значение: 12!\r\rУкажите любое число от 1 до 9", "1", 1},
        {"", nullptr, "", 1},  // an empty cell reads as 1 without a word
        {"7", nullptr, "7", 7},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so messages and edited values don't carry over.
        TFormConfig d(sampleConfig());
        QStringList messages;
        d.setErrorSink([&](const QString& text) { messages.append(text); });
        d.show();
        QCoreApplication::processEvents();
        Widgets w(d);
        // Number 12 sits in row 1, column 4 of the 7-wide matrix.
        ASSERT_EQ(typeIntoCell(w.segments, 1, 4, QString::fromUtf8(c.typed)), QString::fromUtf8(c.typed));
        if (c.message) {
            ASSERT_EQ(messages.size(), 1) << c.typed;
            EXPECT_EQ(messages[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.typed;
        }
        // Cell (1,4) of the 7-wide matrix is number 1·7+4+1 = 12, which is index 11.
        EXPECT_EQ(cellText(w.segments, 1, 4), QString::fromUtf8(c.cell)) << c.typed;
        EXPECT_EQ(d.result().Segments[11], c.segment) << c.typed;
    }
}

}  // namespace
}  // namespace zircon
