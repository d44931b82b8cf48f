// The full set filtered straight into file text: the text is the one the
// step over the list leaves and the combination file holds for it, for
// several methods keeping and deleting, and a stop hands on nothing more.
#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <vector>

#include "core/Enumeration.h"
#include "stats/StatDrawArray.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "workbench/CombFile.h"
#include "workbench/FilterCore.h"
#include "workbench/FullSetPass.h"

using namespace zircon;

namespace {

struct PassCase {
    const char* code;
    std::vector<uint64_t> keys;
    bool deleteMode;
};

TStatDrawArray selectionOf(const std::vector<uint64_t>& keys)
{
    TStatDrawArray selected;
    TStatDrawItem item;
    for (uint64_t k : keys) {
        item.Key = TStatKey{k};
        selected.AddValue(item, false);
    }
    return selected;
}

TEST(FullSetPass, WritesTheTextOfTheListTheStepOverTheListLeaves)
{
    TDrawsArray draws;
    TStatList registry(&draws);
    registry.RegisterAll();
    std::vector<TComb> full(static_cast<size_t>(kFullSetSize));
    fillFullSet(full.data());
    std::vector<TComb> list(full.size());
    const std::vector<PassCase> cases{
        {"SUMS", {175}, false}, {"SUMS", {175, 200}, true}, {"NUMS", {1, 69}, false},
        {"NUMS", {7}, true},    {"EVEN", {2, 3}, false},    {"EVEN", {0, 5}, true},
    };
    for (const PassCase& c : cases) {
        const std::unique_ptr<TCustomStat> stat = registry.CreateStat(registry.FindCode(QString::fromLatin1(c.code)));
        ASSERT_NE(stat, nullptr) << c.code;
        const TStatDrawArray selected = selectionOf(c.keys);
        ValueFilterPass pass;
        pass.end = filterWindowEnd(0, 0);
        pass.deleteMode = c.deleteMode;
        const ValueFilterResult overList = applyValueFilter(full.data(), full.size(), list.data(), *stat, selected, pass);
        const QByteArray expected = encodeCombsFile(list.data(), overList.kept);

        QByteArray text;
        size_t pieces = 0;
        const FullSetPassResult r = filterFullSetAsText(*stat, selected, pass, [&](const QByteArray& piece) {
            EXPECT_FALSE(piece.isEmpty());
            text += piece;
            ++pieces;
        });
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.kept, overList.kept) << c.code;
        EXPECT_TRUE(text == expected) << c.code << (c.deleteMode ? " delete" : " keep");
        // Handed on as it goes, never as one whole text.
        if (overList.kept > 100000) {
            EXPECT_GT(pieces, 1u) << c.code;
        }
    }
}

TEST(FullSetPass, AStopHandsOnNothingMore)
{
    TDrawsArray draws;
    TStatList registry(&draws);
    registry.RegisterAll();
    const std::unique_ptr<TCustomStat> stat = registry.CreateStat(registry.FindCode(QStringLiteral("EVEN")));
    ValueFilterPass pass;
    pass.end = filterWindowEnd(0, 0);
    size_t reports = 0, doneAtStop = 0;
    pass.progress = [&](size_t done, size_t total) {
        EXPECT_EQ(total, static_cast<size_t>(kFullSetSize));
        ++reports;
        if (done * 10 >= total && doneAtStop == 0) {
            doneAtStop = done;
            return false;
        }
        return true;
    };
    size_t written = 0;
    const FullSetPassResult r = filterFullSetAsText(*stat, selectionOf({2, 3}), pass, [&](const QByteArray& piece) {
        written += static_cast<size_t>(piece.count("\r\n"));
    });
    EXPECT_FALSE(r.completed);
    ASSERT_GT(doneAtStop, 0u);
    // Nothing past the block the stop came after.
    EXPECT_LE(written, doneAtStop);
    EXPECT_GE(reports, 10u);
}

}  // namespace
