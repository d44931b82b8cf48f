/*
 * Builds one HTML help page for each help-page name among a statistics list's available methods,
 * writes those pages to a folder, and finds the help folders and files. Methods with the same page
 * name share one page, kept in the order their names first appear. pageHtml takes the page's
 * title, group, flags and notes from its first method. It lists every method's code, and uses
 * methodValuesText to describe each method's values. The locate functions search helpFolders in a
 * fixed order and return the first match.
 */
#include "shell/MethodHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <memory>

#include "core/Error.h"
#include "core/Format.h"
#include "core/InstalledData.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "stats/StatClassInfo.h"
#include "stats/StatDrawArray.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

// What the values of each group mean, as a user reads the statistics table.
const char* const kGroupTexts[kStatGroupCount] = {
    ZT("Методы этой группы смотрят на сами числа тиража: какие числа выпадали, на каких позициях, в каких "
       "сочетаниях. Значение метода - число или сочетание чисел; столбец \"Количество\" показывает, сколько раз "
       "оно встретилось в окне тиражей, \"Глубина\" - сколько тиражей назад оно встретилось последний раз."),
    ZT("Методы этой группы считают суммы чисел тиража (всех или части их). Значение - сумма; близкие суммы "
       "встречаются примерно одинаково часто, поэтому полезно сравнивать столбец \"Количество\" с нормой по "
       "полному набору комбинаций."),
    ZT("Методы этой группы считают разности между числами тиража: соседними по возрастанию или по порядку "
       "выпадения. Значение - разность или набор разностей; малые разности означают тесно стоящие числа."),
    ZT("Числа от 1 до 69 делятся на каналы (группы соседних чисел) размера из настроек программы. Значение "
       "метода - номер канала или распределение чисел тиража по каналам."),
    ZT("Числа раскладываются в матрицу с заданным в настройках числом столбцов. Значение метода описывает, "
       "какие строки и столбцы матрицы заняты числами тиража и сколько чисел в каждом из них."),
    ZT("Матрица чисел делится на сегменты, заданные в настройках. Значение метода описывает, сколько чисел "
       "тиража попало в каждый сегмент."),
    ZT("Методы этой группы ищут последовательности внутри одного тиража: подряд идущие числа, числа одной "
       "чётности или одного десятка. Значение - длина или количество таких последовательностей."),
    ZT("Методы этой группы сравнивают тираж с предыдущими: значение - количество чисел, повторившихся из "
       "одного или нескольких прошлых тиражей."),
    ZT("Методы этой группы следят за сериями: сколько тиражей подряд значение оставалось тем же или "
       "менялось в одну сторону. Значение - длина текущей серии."),
    ZT("Методы периодов смотрят, через сколько тиражей значение повторяется. Столбцы \"Период min\", "
       "\"Период\" и \"Период max\" показывают наименьший, средний и наибольший промежуток."),
    ZT("Методы переходов описывают изменение значения от тиража к тиражу: значение - пара \"было - стало\" "
       "или направление изменения."),
    ZT("Характеристическое число Огнева сводит тираж к одному числу по правилу, заданному методом; значение "
       "- это число, и тиражи с одинаковым числом считаются похожими."),
    ZT("Методы шинковки вычисляют значение тиража по формуле из настроек (\"Формулы шинковки\") над числами "
       "n1..n5 тиража и округляют его до заданного числа знаков."),
};

// Pairs a method flag bit with the untranslated text of its bullet; the text is passed through tr
// only when a page is built.
struct FlagText {
    uint8_t flag;
    const char* text;
};

// Bullets appear in this table's order, one for each bit set in the method's flags.
const FlagText kFlagTexts[] = {
    {kFlagSorted, ZT("S - значения зависят от порядка чисел: переключатель \"Упорядочить MIN->MAX\" меняет их.")},
    {kFlagNorm, ZT("N - для значений рассчитывается норма по полному набору комбинаций (столбцы \"Норма\" и "
                   "\"Отклонение\").")},
    {kFlagSecond, ZT("D - значение тиража зависит от другого тиража (предыдущего).")},
    {kFlagPeriods, ZT("P - метод периодов: таблица показывает промежутки между появлениями значений.")},
    {kFlagGraph, ZT("G - у метода есть график на вкладке графиков тиражей.")},
};

// Every text placed in a page goes through here, so a translated text containing "<" or "&" stays
// text and does not become markup.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The values a method's table always lists, met or not (the fixed set it
// seeds the table with before any draw is read): all of them when they are
// few, else the first, the last and their number; "" for a method whose rows
// come only from the draws.
constexpr int kValuesListedInFull = 8;

// BeginStat fills `items` with the values the table is seeded with. An empty result means the
// method's rows come only from draws, which gives "". The values are sorted so that front and back
// are the range ends. For example, 6 values are all named, while 40 give "from first to last (40
// in all)".
QString valueRangeText(TCustomStat& stat)
{
    TStatDrawArray items;
    stat.BeginStat(0, items);
    if (items.empty())
        return {};
    items.SortItems();
    QStringList values;
    for (const TStatDrawItem& v : items)
        values << stat.ValueText(v);
    if (values.size() <= kValuesListedInFull)
        return fmt(tr("Таблица метода всегда содержит значения %s, даже те, что в окне не встретились."),
                   values.join(QStringLiteral(", ")));
    return fmt(tr("Таблица метода всегда содержит значения от %s до %s (всего %d), даже те, что в окне не "
                  "встретились."),
               values.front(), values.back(), static_cast<int>(values.size()));
}

// The page's sentences on one method's own values: the form of its value
// for the kinds whose form is fixed, and the values its table always lists.
QString methodValuesText(const TStatList& list, int item)
{
    // A fresh stat object is made for every call and freed on return; nothing is kept between
    // items.
    const std::unique_ptr<TCustomStat> stat = list.CreateStat(item);
    // A ratio's form already names its six values.
    if (dynamic_cast<const TCustomRatioStat*>(stat.get()))
        return tr("Значение \"c:5-c\": c чисел тиража (от 0 до 5) обладают свойством метода, остальные 5-c - нет.");
    // A mask method gets its symbol sentence first, and its range sentence may follow. The joined
    // result is "" when neither applies.
    QStringList sentences;
    if (const auto* mask = dynamic_cast<const TCustomMaskStat*>(stat.get()))
        sentences << fmt(tr("Значение - пять знаков, по одному на каждое число тиража в порядке позиций, каждый - "
                            "\"%s\" или \"%s\"."),
                         mask->ZeroSymbol(), mask->OneSymbol());
    if (const QString range = valueRangeText(*stat); !range.isEmpty())
        sentences << range;
    return sentences.join(u' ');
}

// `items` must be non-empty, because front() is read. methodHelpPages only passes groups that hold
// at least one index.
QString pageHtml(const TStatList& list, const std::vector<int>& items)
{
    const int first = items.front();
    const TStatMethod& m = list.Items(first);
    const StatClassInfo& cls = *m.StatClass;
    const QString title = cls.title(m.Param);
    std::vector<QString> values;  // each variant's own, in the page's order
    for (int i : items)
        values.push_back(methodValuesText(list, i));
    // True when every variant gives the same value text, which is always so for a single item. The
    // text is then printed once under the values heading; otherwise each variant's list line
    // carries its own.
    const bool sharedValues =
        std::all_of(values.begin(), values.end(), [&](const QString& v) { return v == values.front(); });
    QString h;
    h += QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + escaped(title)
         + QStringLiteral("</title>\n</head>\n<body>\n");
    h += QStringLiteral("<h1>") + escaped(title) + QStringLiteral("</h1>\n");
    h += QStringLiteral("<p><b>") + escaped(tr("Группа:")) + QStringLiteral("</b> ")
         + escaped(statGroupCaption(cls.group)) + QStringLiteral("</p>\n");
    // The label is plural only when the page covers more than one code.
    h += QStringLiteral("<p><b>") + escaped(items.size() > 1 ? tr("Коды:") : tr("Код:")) + QStringLiteral("</b> ");
    QStringList codes;
    for (int i : items)
        codes << list.ItemCode(i);
    h += escaped(codes.join(QStringLiteral(", "))) + QStringLiteral("</p>\n");
    if (items.size() > 1) {
        h += QStringLiteral("<p>") + escaped(tr("Варианты метода:")) + QStringLiteral("</p>\n<ul>\n");
        // Variants whose values differ name them each after its title.
        for (size_t k = 0; k < items.size(); ++k) {
            const int i = items[k];
            // Shared text is left off the variant lines, because it is printed once further down.
            const QString own = sharedValues ? QString() : values[k];
            h += QStringLiteral("<li>") + escaped(list.ItemCode(i)) + QStringLiteral(" - ")
                 + escaped(list.Items(i).StatClass->title(list.Items(i).Param))
                 + (own.isEmpty() ? QString() : QStringLiteral(". ") + escaped(own)) + QStringLiteral("</li>\n");
        }
        h += QStringLiteral("</ul>\n");
    }
    // Indexes kGroupTexts by the first method's group, so that group must be below
    // kStatGroupCount.
    h += QStringLiteral("<h2>") + escaped(tr("Значения метода")) + QStringLiteral("</h2>\n<p>")
         + escaped(tr(kGroupTexts[cls.group])) + QStringLiteral("</p>\n");
    if (sharedValues && !values.front().isEmpty())
        h += QStringLiteral("<p>") + escaped(values.front()) + QStringLiteral("</p>\n");
    // What one method of a group does apart from the others.
    static const std::pair<const char*, const char*> kMethodNotes[] = {
        {"HCO3", ZT("Метод только для фильтрации. Тираж, следующий за выборкой, для него всегда неизвестен, даже "
                    "когда выборка кончается раньше последнего тиража архива: при тесте это тот самый тираж, на "
                    "который делаются ставки. Поэтому количество в таблице всегда 0, а столбец \"Факт\" показывает "
                    "первый тираж после выборки, в котором встретилось значение.")},
    };
    // Only the first method's code is compared. Each matching entry adds its own paragraph.
    for (const auto& [code, note] : kMethodNotes)
        if (list.ItemCode(first) == QLatin1String(code))
            h += QStringLiteral("<p>") + escaped(tr(note)) + QStringLiteral("</p>\n");
    h += QStringLiteral("<p>")
         + escaped(cls.valueListSelectable
                       ? tr("Значения можно выделять списком (режим \"Выделение по списку значений\").")
                       : tr("Выделение по списку значений для этого метода недоступно."))
         + QStringLiteral("</p>\n");
    // The features section reflects the first method's flags alone, even on a page that lists
    // several variants.
    const uint8_t flags = list.ItemFlags(first);
    h += QStringLiteral("<h2>") + escaped(tr("Особенности метода")) + QStringLiteral("</h2>\n");
    // "Нет." stands in for the list when no flag bit is set at all.
    if (flags == 0) {
        h += QStringLiteral("<p>") + escaped(tr("Нет.")) + QStringLiteral("</p>\n");
    } else {
        h += QStringLiteral("<ul>\n");
        for (const FlagText& f : kFlagTexts)
            if (flags & f.flag)
                h += QStringLiteral("<li>") + escaped(tr(f.text)) + QStringLiteral("</li>\n");
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

}  // namespace

std::vector<MethodHelpPage> methodHelpPages(const TStatList& list)
{
    // The map groups indices by page name, and `order` remembers each name's first appearance.
    // Without `order`, pages would come out in the map's sorted order.
    std::vector<QString> order;
    std::map<QString, std::vector<int>> items;
    for (int i = 0; i < list.Count(); ++i) {
        // Unavailable methods are skipped, so a page name whose methods are all unavailable gets
        // no page.
        if (!list.IsAvailable(i))
            continue;
        const QString name = list.ItemHelpPage(i);
        auto& v = items[name];
        if (v.empty())
            order.push_back(name);
        v.push_back(i);
    }
    std::vector<MethodHelpPage> pages;
    for (const QString& name : order)
        pages.push_back({name, pageHtml(list, items[name])});
    return pages;
}

int writeMethodHelpPages(const TStatList& list, const QString& dir)
{
    // mkpath also succeeds when the folder already exists; only a failure to create it throws.
    if (!QDir().mkpath(dir))
        throw Error(fmt(tr("Не удалось создать папку \"%s\""), dir));
    const std::vector<MethodHelpPage> pages = methodHelpPages(list);
    for (const MethodHelpPage& p : pages) {
        // QSaveFile writes to a temporary file and replaces the target on commit. The first
        // failing page throws, and pages written before it stay on disk.
        QSaveFile file(QDir(dir).filePath(p.fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(p.html.toUtf8()) < 0 || !file.commit())
            throw Error(fmt(tr("Ошибка записи файла \"%s\""), file.fileName()));
    }
    // The count of pages written, equal to the number of distinct page names among available
    // methods.
    return static_cast<int>(pages.size());
}

namespace {

// Where help is looked for, in order: the program's folder, "help" under it,
// "help" under its parent, "help" in the installation's data folder, and for
// a program run from the build tree the shipped folder of the source tree.
QStringList helpFolders(const QString& programDirPath)
{
    const QDir programDir(programDirPath);
    // cleanPath resolves "../help" to the parent's help folder. Index 2 of this list is relied on
    // by locateHelpFile.
    QStringList folders{programDir.path(), programDir.filePath(QStringLiteral("help")),
                        QDir::cleanPath(programDir.filePath(QStringLiteral("../help"))),
                        QDir(installedDataDir(programDirPath)).filePath(QStringLiteral("help"))};
    // The source tree's help folder is added only when sourceDataDir finds one.
    if (const QString source = sourceDataDir(programDirPath); !source.isEmpty())
        folders << QDir(source).filePath(QStringLiteral("help"));
    return folders;
}

}  // namespace

QString locateMethodHelpDir()
{
    // mid(1) drops the program's own folder, so only the help folders qualify. The first one that
    // exists as a directory wins, and "" is returned when none does.
    const QStringList folders = helpFolders(QCoreApplication::applicationDirPath()).mid(1);
    for (const QString& c : folders)
        if (QFileInfo(c).isDir())
            return c;
    return {};
}

QString locateHelpFile(const QString& programDir, int lcid)
{
    const QStringList folders = helpFolders(programDir);
    QString last;
    // The requested language is tried in every folder before the base language. When lcid is the
    // base language, the same name is simply tried twice.
    for (int language : {lcid, kBaseLanguage}) {
        const QString name = QStringLiteral("Kalyx_%1.htm").arg(languageAbbreviation(language));
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(name);
            if (QFileInfo(candidate).isFile())
                return candidate;
            // Remembers where the requested language's file would lie in the parent's help folder
            // (index 2), which is returned when no candidate exists.
            if (language == lcid && folder == folders[2])
                last = candidate;
        }
    }
    return last;
}

QString methodHelpPagePath(const TStatList& list, int i, const QString& dir)
{
    // Gives "" for an empty folder, an index outside the list, or a page file that does not exist,
    // so callers only receive paths they can open.
    if (dir.isEmpty() || i < 0 || i >= list.Count())
        return {};
    const QString path = QDir(dir).filePath(list.ItemHelpPage(i));
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace zircon
