/*
 * Converts export parameters between ExportParams and an IniFile section, and keeps each field
 * list ordered with exported fields first. Each field is stored as one "Item_<n>" text, written
 * with escapes by exportItemText. applyItem reads it back and also accepts the older unescaped
 * form. Loading moves each named field to its stored place, then partitions the list. The width,
 * sheet-name and alignment helpers share the same conventions.
 */
#include "core/ExportParams.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// The longest sheet name cleanSheetName keeps.
constexpr int kSheetNameMax = 31;
// Upper bound of readExportWidth.
constexpr double kMaxWidth = 255;
// Width of a column with no pixel width, and the result of an unreadable width text.
constexpr double kDefaultWidth = 10;

// Splits at ";" keeping empty words; "\;" and "\\" stand for ";" and "\".
QStringList splitEscaped(const QString& text)
{
    // Starts with one empty word, so "" gives [""], "a;" gives ["a", ""] and "a\;b;c" gives
    // ["a;b", "c"].
    QStringList words{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c == u'\\' && i + 1 < text.size()) {
            words.back() += text[++i];
        } else if (c == u';') {
            words.append(QString());
        } else {
            words.back() += c;
        }
    }
    return words;
}

// The older reading: runs of ";" count as one and empty words are dropped.
QStringList splitCollapsed(const QString& text)
{
    // For example, "a;;b" gives ["a", "b"], so an item with an empty caption does not come back as
    // six words this way.
    return text.split(u';', Qt::SkipEmptyParts);
}

// The inverse of splitEscaped: "a;b\c" becomes "a\;b\\c".
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u';')
            out += u'\\';
        out += c;
    }
    return out;
}

// The whole trimmed text must be an integer: "3x" or "" gives nullopt.
std::optional<int> strictInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Applies one stored item to the field list at `position`; false when it
// does not read or names no field of the table.
bool applyItem(const QString& value, std::vector<ExportField>& fields, size_t position)
{
    // The escaped reading is tried first; only when it does not give six words is the older
    // collapsed reading used.
    QStringList words = splitEscaped(value);
    if (words.size() != 6)
        words = splitCollapsed(value);
    if (words.size() != 6)
        return false;
    // An unreadable id becomes -1, which no field built by exportFieldsOf carries, so the item is
    // passed over.
    const int id = strictInt(words[0]).value_or(-1);
    const QString physical = words[1].trimmed();
    auto it = std::find_if(fields.begin(), fields.end(), [&](const ExportField& f) {
        return f.id == id && QString::compare(f.physical.trimmed(), physical, Qt::CaseInsensitive) == 0;
    });
    if (it == fields.end())
        return false;
    // The field is taken out and put back at `position`, clamped to the list's end. Applying items
    // 0, 1, 2… in turn rebuilds the stored order. A flag or alignment that does not read keeps the
    // field's current value.
    ExportField field = *it;
    fields.erase(it);
    field.caption = words[2];
    if (const auto flag = strictInt(words[3]))
        field.exported = *flag != 0;
    if (const auto alignment = strictInt(words[4]); alignment && *alignment >= 0 && *alignment < kExportAlignmentCount)
        field.alignment = *alignment;
    // The width is kept as text here; only readExportWidth interprets it.
    field.width = words[5].trimmed();
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(std::min(position, fields.size())), field);
    return true;
}

}  // namespace

QString exportAlignmentName(int alignment)
{
    switch (alignment) {
    case AlignLeft:
        return tr("по левому краю");
    case AlignRight:
        return tr("по правому краю");
    case AlignCentre:
        return tr("по центру");
    default:
        return QString();
    }
}

QString exportSection(const QString& form, const QString& table)
{
    return QStringLiteral("EXPORT_EXCEL_") + form.toUpper() + u'.' + table.toUpper();
}

std::vector<ExportField> exportFieldsOf(const QStringList& headings, const std::vector<int>& pixelWidths,
                                        const std::vector<int>& alignments)
{
    std::vector<ExportField> fields;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        ExportField f;
        // The column index doubles as the field's id, the key applyItem matches on together with
        // the physical name.
        f.id = static_cast<int32_t>(i);
        f.caption = headings[i];
        f.physical = headings[i];
        const size_t k = static_cast<size_t>(i);
        // For example, 80 pixels gives "10.00". A column without a pixel-width entry gets the
        // default 10.
        f.width = exportWidthText(k < pixelWidths.size() ? pixelWidths[k] / 8.0 : kDefaultWidth);
        // A column the table hides (no width) is not sent unless asked for.
        f.exported = k >= pixelWidths.size() || pixelWidths[k] > 0;
        f.alignment = k < alignments.size() ? alignments[k] : AlignLeft;
        fields.push_back(f);
    }
    return fields;
}

void partitionExportFields(std::vector<ExportField>& fields)
{
    // Stable, so within each group the fields keep their relative order.
    std::stable_partition(fields.begin(), fields.end(), [](const ExportField& f) { return f.exported; });
}

// Out-of-range `index` or target returns `index` unchanged. Because the list is partitioned
// afterwards, an exported field cannot sink below unexported ones. With [A exported, B exported, C
// not], moving B down swaps to [A, C, B], the partition restores [A, B, C], and 1 is returned.
int moveExportField(std::vector<ExportField>& fields, int index, int delta)
{
    const int to = index + delta;
    if (index < 0 || to < 0 || index >= static_cast<int>(fields.size()) || to >= static_cast<int>(fields.size()))
        return index;
    std::swap(fields[static_cast<size_t>(index)], fields[static_cast<size_t>(to)]);
    // Copied before the partition so the field can be found again by value with the defaulted
    // operator==.
    const ExportField moved = fields[static_cast<size_t>(to)];
    partitionExportFields(fields);
    const auto it = std::find(fields.begin(), fields.end(), moved);
    return static_cast<int>(it - fields.begin());
}

// For example, 12.5 gives "12.50".
QString exportWidthText(double width)
{
    return QString::number(width, 'f', 2);
}

double readExportWidth(const QString& text)
{
    // For example, "12,5 cm" keeps "12.5" and reads 12.5. "1.2.3" or "abc" do not read and give
    // the default.
    QString kept;
    for (const QChar c : text) {
        if (c.isDigit() || c == u'-')
            kept += c;
        else if (c == u'.' || c == u',')
            kept += u'.';
    }
    bool ok = false;
    // The C locale makes "." the decimal point whatever the system locale.
    const double v = QLocale::c().toDouble(kept, &ok);
    if (!ok || !std::isfinite(v))
        return kDefaultWidth;
    // A negative or huge width would be refused by the sheet, or make a
    // column no one can read.
    return std::clamp(v, 0.0, kMaxWidth);
}

QString cleanSheetName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        if (c == u'"' || c == u'\'' || c == u'*' || c == u'?' || c == u':')
            continue;
        if (c == u'/' || c == u'\\')
            out += u'-';
        else if (c == u'[')
            out += u'(';
        else if (c == u']')
            out += u')';
        else
            out += c;
    }
    // Cut to 31 characters first and trimmed afterwards, so the result can be shorter than 31.
    return out.left(kSheetNameMax).trimmed();
}

QString exportItemText(const ExportField& field)
{
    // Each arg() fills the lowest remaining markers. For example, id 2, physical "Date", caption
    // "a;b", exported, alignment 1 and width "10.00" give "2;Date;a\;b;-1;1;10.00".
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(field.id)
        .arg(escaped(field.physical.trimmed()), escaped(field.caption),
             field.exported ? QStringLiteral("-1") : QStringLiteral("0"))
        .arg(field.alignment)
        .arg(escaped(field.width));
}

void storeExportParams(IniFile& ini, const QString& section, const ExportParams& params, ExportStore store)
{
    // Erasing first removes Item_ keys left from a longer field list, which would otherwise be
    // applied on the next load.
    ini.eraseSection(section);
    const ExportSheet& s = params.sheet;
    if (store == ExportStore::Settings)
        ini.writeBool(section, u"RestoreParameters", s.remember);
    ini.writeString(section, u"Title", s.title);
    ini.writeString(section, u"Notes", s.notes);
    ini.writeBool(section, u"ShowCreateTime", s.showCreateTime);
    ini.writeString(section, u"SheetName", s.sheetName);
    ini.writeInt(section, u"PageOrientation", s.orientation);
    ini.writeInt(section, u"BaseFontSize", s.baseFontSize);
    // Keys run Item_0 to Item_<n-1> in the list's current order.
    for (size_t i = 0; i < params.fields.size(); ++i)
        ini.writeString(section, QStringLiteral("Item_%1").arg(i), exportItemText(params.fields[i]));
}

bool loadExportParams(const IniFile& ini, const QString& section, ExportParams& params, ExportStore store)
{
    if (!ini.hasSection(section))
        return false;
    ExportSheet& s = params.sheet;
    // The remember flag is updated in `params` even when it is off and false is returned.
    if (store == ExportStore::Settings) {
        s.remember = ini.readBool(section, u"RestoreParameters", s.remember);
        if (!s.remember)
            return false;
    }
    // In file mode the title is always taken; the notes are taken only when the current ones are
    // blank, in both modes.
    if (store == ExportStore::File || s.title.trimmed().isEmpty())
        s.title = ini.readString(section, u"Title", s.title);
    if (s.notes.trimmed().isEmpty())
        s.notes = ini.readString(section, u"Notes", s.notes);
    s.showCreateTime = ini.readBool(section, u"ShowCreateTime", s.showCreateTime);
    s.sheetName = ini.readString(section, u"SheetName", s.sheetName);
    // The ranges passed match ExportSheet's documented values: orientation 0..2, font size 1..100.
    s.orientation = ini.readInt(section, u"PageOrientation", s.orientation, 0, 2);
    s.baseFontSize = ini.readInt(section, u"BaseFontSize", s.baseFontSize, 1, 100);
    // Only as many items as the table has fields are read. An empty value is skipped, and the
    // field stays where the earlier items left it.
    for (size_t i = 0; i < params.fields.size(); ++i) {
        const QString value = ini.readString(section, QStringLiteral("Item_%1").arg(i));
        if (!value.isEmpty())
            applyItem(value, params.fields, i);
    }
    partitionExportFields(params.fields);
    return true;
}

}  // namespace zircon
