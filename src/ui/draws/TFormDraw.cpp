/*
 * Dialog for one draw: its number, the main numbers with the extra as one text, and the date, with
 * a time field beside it. setDraw copies the record into m_result and into the fields. tryAccept
 * parses the numbers text. On a failure it reports an error through the host and stays open; on
 * success it overwrites the number, numbers, extra and date of m_result and closes with Accepted.
 * accept goes through tryAccept, so the OK button cannot close the dialog without the check.
 */
#include "ui/draws/TFormDraw.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "core/DrawDate.h"
#include "core/DrawEntry.h"
#include "core/Lottery.h"
#include "core/Tr.h"
#include "core/host/Host.h"

namespace zircon {

namespace {

// A record whose main numbers and extra are all zero counts as blank and shows an empty numbers
// field.
bool hasNumbers(const TDraw& draw)
{
    return draw.extra != 0 || std::any_of(draw.nums.begin(), draw.nums.end(), [](uint8_t n) { return n != 0; });
}

}  // namespace

TFormDraw::TFormDraw(Host& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("TFormDraw"));
    setWindowTitle(zircon::tr("Данные тиража"));

    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("edNumber"));
    // The range starts at 1, so no draw number below 1 can be entered.
    m_number->setRange(1, kMaxDrawNumber);
    m_number->setToolTip(zircon::tr("Номер тиража"));
    m_number->setStatusTip(m_number->toolTip());

    m_numbers = new QLineEdit(this);
    m_numbers->setObjectName(QStringLiteral("edNumbers"));
    m_numbers->setMinimumWidth(300);
    m_numbers->setToolTip(drawNumbersRule());
    m_numbers->setStatusTip(drawNumbersRule());
    m_numbers->setPlaceholderText(QStringLiteral("5;12;33;41;69;26"));

    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setCalendarPopup(true);
    // The date as the draws list shows it.
    m_date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_date->setToolTip(zircon::tr("Дата проведения тиража"));
    m_date->setStatusTip(m_date->toolTip());
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("dtpTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_time->setToolTip(zircon::tr("Время проведения тиража"));
    m_time->setStatusTip(m_time->toolTip());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormDraw::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormDraw::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(zircon::tr("Номер тиража:"), this));
    layout->addWidget(m_number);
    layout->addWidget(new QLabel(zircon::tr("Выпавшие числа, разделенные точкой с запятой или запятой:"), this));
    layout->addWidget(m_numbers);
    auto* rule = new QLabel(drawNumbersRule(), this);
    rule->setObjectName(QStringLiteral("lbNumbersRule"));
    rule->setWordWrap(true);
    layout->addWidget(rule);
    layout->addWidget(new QLabel(zircon::tr("Дата и время тиража:"), this));
    auto* when = new QHBoxLayout;
    when->addWidget(m_date, 1);
    when->addWidget(m_time, 1);
    layout->addLayout(when);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

void TFormDraw::setDraw(const TDraw& draw)
{
    m_result = draw;
    // A number below 1, such as 0 in a new record, shows as 1.
    m_number->setValue(std::max(1, draw.number));
    m_numbers->setText(hasNumbers(draw) ? drawNumbersText(draw) : QString());
    QDate date;
    try {
        // Beyond the exception path, a date that parses to an invalid QDate also falls through to
        // today's date.
        date = ParseDrawDate(QString::fromStdString(draw.date()));
    } catch (const std::exception&) {
        // A record whose date names no real day still opens, on today's
        // date, so the user can mend it.
        date = QDate();
    }
    const QDateTime now = QDateTime::currentDateTime();
    // A readable date gets midnight as its time, since no time is kept. Otherwise the current date
    // and time fill both fields.
    if (date.isValid()) {
        m_date->setDate(date);
        m_time->setTime(QTime(0, 0));
    } else {
        m_date->setDate(now.date());
        m_time->setTime(now.time());
    }
    // The numbers field takes the focus, as it is the one a new or corrected record most needs.
    m_numbers->setFocus();
}

bool TFormDraw::tryAccept()
{
    const auto numbers = parseDrawNumbersText(m_numbers->text());
    // parseDrawNumbersText gives an empty result for text that names no valid draw; nothing in
    // m_result changes then.
    if (!numbers) {
        // The rule text follows the error message after two "\r" line breaks.
        m_host.showMessage(MessageKind::Error, zircon::tr("Введена некорректная комбинация!") + QStringLiteral("\r\r")
                                                   + drawNumbersRule());
        m_numbers->setFocus();
        m_numbers->selectAll();
        return false;
    }
    // Starting from m_result keeps every field the dialog does not edit exactly as setDraw gave
    // it.
    TDraw d = m_result;
    d.number = m_number->value();
    d.nums = numbers->nums;
    d.extra = numbers->extra;
    // The archive keeps the day only; the time of day is not stored.
    d.setDate(DrawDateText(m_date->date()).toStdString());
    m_result = d;
    // The base class accept is called directly; calling accept here would enter tryAccept again.
    QDialog::accept();
    return true;
}

void TFormDraw::accept()
{
    // The result is dropped; a failed check has already shown its message and left the dialog
    // open.
    tryAccept();
}

}  // namespace zircon
