#include "ui/scripts/ScriptTab.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/ChartWidget.h"
#include "core/Tr.h"
#include "scripts/ScriptColumns.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "ui/scripts/ScriptModel.h"
#include "ui/widgets/TRSortListView.h"
#include "ui/widgets/TRSortProxyModel.h"

namespace zircon {

namespace {

// Panels 1 to 4 hold a caption and a number; the free text takes the rest.
constexpr int kNumberPanelWidth = 90;
constexpr int kCommentColumnWidth = 160;
constexpr int kFilterColumnWidth = 140;
constexpr int kCellPadding = 16;
constexpr int kChartMinimumWidth = 300;

// The report's columns are joined by tabs, for a spreadsheet to take; on
// screen, in a fixed font, each column is padded to its widest cell. The
// first row of columns holds their headings: a long heading breaks at its
// spaces into lines no wider than the column's figures (or its longest
// word), so that the table stays narrow enough for the page.
struct AlignedReport {
    QString text;
    qsizetype tableChars = 0;  // where the last column (the variant's text) starts
};

// Breaks `heading` at its spaces into lines of at most `limit` characters
// (a longer word keeps its own line).
QStringList wrappedHeading(const QString& heading, qsizetype limit)
{
    QStringList lines;
    for (const QString& word : heading.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= limit)
            lines.back() += u' ' + word;
        else
            lines << word;
    }
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

AlignedReport alignedReport(const QString& text)
{
    std::vector<QStringList> rows;
    for (const QString& line : text.split(u'\n'))
        rows.push_back(line.split(u'\t'));
    const auto header = std::find_if(rows.begin(), rows.end(), [](const QStringList& r) { return r.size() > 1; });
    const size_t headerRow = static_cast<size_t>(header - rows.begin());
    // The widths of the figures under the headings (the last cell of a row is
    // not padded).
    std::vector<qsizetype> widths;
    auto widen = [&widths](size_t column, qsizetype width) {
        if (widths.size() <= column)
            widths.resize(column + 1, 0);
        widths[column] = std::max(widths[column], width);
    };
    for (size_t r = headerRow + 1; r < rows.size(); ++r)
        for (qsizetype i = 0; i + 1 < rows[r].size(); ++i)
            widen(static_cast<size_t>(i), rows[r][i].size());
    std::vector<QStringList> headings;
    if (header != rows.end()) {
        for (qsizetype i = 0; i < header->size(); ++i) {
            const size_t column = static_cast<size_t>(i);
            qsizetype longestWord = 0;
            for (const QString& word : header->at(i).split(u' ', Qt::SkipEmptyParts))
                longestWord = std::max(longestWord, word.size());
            const qsizetype figures = column < widths.size() ? widths[column] : 0;
            headings.push_back(wrappedHeading(header->at(i), std::max(figures, longestWord)));
            if (i + 1 < header->size())
                for (const QString& line : headings.back())
                    widen(column, line.size());
        }
    }
    auto join = [&widths](const QStringList& cells) {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i)
            line += i + 1 < cells.size() ? cells[i].leftJustified(widths[static_cast<size_t>(i)] + 2) : cells[i];
        return line;
    };
    QStringList lines;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r != headerRow) {
            lines << join(rows[r]);
            continue;
        }
        qsizetype height = 0;
        for (const QStringList& h : headings)
            height = std::max(height, h.size());
        for (qsizetype l = 0; l < height; ++l) {
            QStringList cells;
            for (const QStringList& h : headings)
                cells << (l < h.size() ? h[l] : QString());
            lines << join(cells);
        }
    }
    AlignedReport aligned;
    aligned.text = lines.join(u'\n');
    for (qsizetype w : widths)
        aligned.tableChars += w + 2;
    return aligned;
}

}  // namespace

ScriptTab::ScriptTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsScript"));
    m_model = new ScriptModel(workspace.script(), workspace.statList(), this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvScript"));
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lines run in their order: the list shows them in it and never sorts.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(ScriptColComment, kCommentColumnWidth);
    // The options cell of a line with every flag is the longest there is.
    const QString longestOptions = zircon::tr("Исключить 5 тиражей; Случайно; Удалить ставки; Только новые ставки");
    m_list->setColumnWidth(ScriptColOptions, m_list->fontMetrics().horizontalAdvance(longestOptions) + kCellPadding);
    for (int c = ScriptColFilter1; c < ScriptColumnCount; ++c)
        m_list->setColumnWidth(c, kFilterColumnWidth);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_rowActivated)
            m_rowActivated();
    });

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("mmScriptSurvival"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_copyReport = new QPushButton(zircon::tr("Копировать"), this);
    m_copyReport->setObjectName(QStringLiteral("btnScriptSurvivalCopy"));
    m_copyReport->setToolTip(zircon::tr("Копировать отчет о выживании фильтров в буфер обмена"));
    m_copyReport->setStatusTip(m_copyReport->toolTip());
    connect(m_copyReport, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(survivalReport());
    });
    auto* hide = new QPushButton(zircon::tr("Скрыть"), this);
    hide->setObjectName(QStringLiteral("btnScriptSurvivalHide"));
    hide->setToolTip(zircon::tr("Скрыть отчет о выживании фильтров"));
    hide->setStatusTip(hide->toolTip());
    connect(hide, &QPushButton::clicked, this, [this] { m_survival->hide(); });
    m_survival = new QWidget(this);
    m_survival->setObjectName(QStringLiteral("pnlScriptSurvival"));
    // The buttons in a row under the report leave it the page's width.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_copyReport);
    buttons->addWidget(hide);
    // The report's picture beside its table: one point per variant against
    // the chance line and its band.
    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("chScriptSurvival"));
    m_chart->setToolTip(zircon::tr("Каждая точка - вариант: по горизонтали доля полного набора, оставленная его "
                                   "фильтрами, по вертикали доля проходов, в которых тираж сохранился. Случайный "
                                   "выбор лежит у линии y = x, в полосе 95%; зелёные точки лучше случайного после "
                                   "поправки на число вариантов. Наведите на точку, чтобы увидеть вариант."));
    // Room for the points, the band and the legend under them; where the
    // table leaves too little, the chart folds to the right edge, from where
    // its splitter handle brings it back.
    m_chart->setMinimumSize(kChartMinimumWidth, 300);
    m_reportSplitter = new QSplitter(Qt::Horizontal, m_survival);
    m_reportSplitter->setObjectName(QStringLiteral("splScriptSurvival"));
    m_reportSplitter->addWidget(m_report);
    m_reportSplitter->addWidget(m_chart);
    m_reportSplitter->setStretchFactor(0, 1);
    m_reportSplitter->setStretchFactor(1, 1);
    m_reportSplitter->setCollapsible(0, false);
    m_reportSplitter->setCollapsible(1, true);
    auto* survivalLayout = new QVBoxLayout(m_survival);
    survivalLayout->setContentsMargins(0, 0, 0, 0);
    survivalLayout->setSpacing(2);
    survivalLayout->addWidget(m_reportSplitter, 1);
    survivalLayout->addLayout(buttons);
    m_survival->hide();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_splitter = splitter;
    splitter->setObjectName(QStringLiteral("splScript"));
    splitter->addWidget(m_list);
    splitter->addWidget(m_survival);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbScript"));
    m_status->setSizeGripEnabled(false);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(m_status);
        label->setObjectName(QStringLiteral("ScriptPanel%1").arg(i + 1));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        const bool last = i == kPanelCount - 1;
        if (!last)
            label->setMinimumWidth(kNumberPanelWidth);
        m_status->addWidget(label, last ? 1 : 0);
        m_panels[static_cast<size_t>(i)] = label;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    showPanels({});
    refresh();
}

void ScriptTab::addLibraryPane(QWidget* pane)
{
    m_library = pane;
    m_splitter->addWidget(pane);
    m_splitter->setStretchFactor(2, 0);
}

void ScriptTab::setLibraryPaneHeight(int height)
{
    QList<int> sizes = m_splitter->sizes();
    if (sizes.size() == 3) {
        const int total = std::max(sizes[0] + sizes[1] + sizes[2], height + 100);
        sizes[2] = height;
        sizes[0] = total - height - sizes[1];
        m_splitter->setSizes(sizes);
    }
}

int ScriptTab::libraryPaneHeight() const
{
    return m_library && m_library->isVisible() ? m_library->height() : -1;
}

QString ScriptTab::panelText(int panel) const
{
    if (panel < 1 || panel > kPanelCount)
        return {};
    return m_panels[static_cast<size_t>(panel - 1)]->text();
}

void ScriptTab::setPopupActions(const QList<QAction*>& actions)
{
    m_list->addActions(actions);
}

void ScriptTab::refresh()
{
    m_model->refresh();
    m_panels[0]->setText(m_ws.script().linesStatusText());
}

void ScriptTab::showPanels(const ScriptPanels& panels)
{
    m_panels[1]->setText(scriptCycleText(panels.cycle));
    m_panels[2]->setText(scriptLineText(panels.line));
    m_panels[3]->setText(scriptStakesText(panels.stakes));
    m_panels[4]->setText(panels.text);
}

void ScriptTab::showRunningLine(int index)
{
    if (index < 0 || index >= m_model->rowCount()) {
        clearSelection();
        return;
    }
    selectOnly(index);
}

void ScriptTab::setRunning(bool running)
{
    m_list->setEnabled(!running);
}

int ScriptTab::focusedSelectedLine() const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isRowSelected(current.row(), current.parent()))
        return -1;
    const int line = m_list->sourceRow(current.row());
    return line < m_ws.script().count() ? line : -1;
}

std::vector<int> ScriptTab::selectedLines() const
{
    return m_list->selectedSourceRows();
}

void ScriptTab::selectOnly(int line)
{
    const QModelIndex source = m_model->index(line, 0);
    const QModelIndex row = m_list->proxy()->mapFromSource(source);
    if (!row.isValid()) {
        clearSelection();
        return;
    }
    m_list->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(row);
}

void ScriptTab::clearSelection()
{
    m_list->selectionModel()->clearSelection();
}

void ScriptTab::showSurvivalReport(const QString& text, const ChartData& chart)
{
    m_reportText = text;
    const AlignedReport aligned = alignedReport(text);
    m_report->setPlainText(aligned.text);
    m_chart->setData(chart);
    m_chart->setVisible(!chart.empty());
    // A report with its chart needs more than the panel's first share: give
    // it half of the page the first time it is shown.
    const bool firstShown = !text.isEmpty() && m_survival->isHidden() && m_splitter;
    m_survival->setVisible(!text.isEmpty());
    if (!firstShown)
        return;
    const int total = m_splitter->height();
    const int report = std::max(m_survival->minimumSizeHint().height(), total / 2);
    m_splitter->setSizes({std::max(0, total - report), report});
    // The table first, up to its verdicts, then the chart beside it (half the
    // width when there is room). Just shown, the panel may have no width of
    // its own yet: the page's.
    const int across = std::max(width(), m_reportSplitter->width()) - m_reportSplitter->handleWidth();
    const int table = m_report->fontMetrics().horizontalAdvance(QString(aligned.tableChars, u'0'))
                      + 2 * m_report->frameWidth() + m_report->verticalScrollBar()->sizeHint().width()
                      + 2 * static_cast<int>(m_report->document()->documentMargin());
    int tableWidth = std::max(table, across / 2);
    if (m_chart->isHidden() || across - tableWidth < m_chart->minimumWidth())
        tableWidth = across;  // the chart waits folded at the right edge
    m_reportSplitter->setSizes({tableWidth, std::max(0, across - tableWidth)});
}

QString ScriptTab::survivalReport() const
{
    return m_reportText;
}

QString ScriptTab::shownSurvivalReport() const
{
    return m_report->toPlainText();
}

QPlainTextEdit* ScriptTab::reportView() const
{
    return m_report;
}

}  // namespace zircon
