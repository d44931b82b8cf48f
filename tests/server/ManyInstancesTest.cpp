// Several server instances over one database, as behind a load balancer: a
// request may land on any of them. Downloads and ratings given through two
// instances at once all count, once each; the day's rating limit of an
// address is one limit for all; a title stays unique; and an owner is known
// to every instance (the salt lives in the database).
#include <set>
#include <thread>

#include "server/CatalogueServerFixture.h"

using namespace zircon::test;

namespace {

// Adds a second instance next to the fixture's server and sets the per-address daily rating limit
// to 20.
class ManyInstancesTest : public CatalogueServerTest {
protected:
    void SetUp() override
    {
        CatalogueServerTest::SetUp();
        second = anotherInstance();
    }
    void TearDown() override
    {
        // The second instance is released first, while the fixture's server and everything it set
        // up still exist.
        second.reset();
        CatalogueServerTest::TearDown();
    }
    void tune(zircon::server::ServerOptions& o) override { o.ratingsPerAddressPerDay = kRatingsPerDay; }

    // Runs `work(thread, port)` on `threads` threads, alternating the instances.
    template <class Work>
    void onBothInstances(int threads, Work work)
    {
        // Thread t uses ports[t % 2]: even threads go to the first instance and odd ones to the
        // second, so six threads are split three and three.
        const int ports[2] = {server->port(), second->port()};
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] { work(t, ports[t % 2]); });
        for (auto& th : running)
            th.join();
    }

    static constexpr unsigned kRatingsPerDay = 20;
    std::unique_ptr<zircon::server::CatalogueServer> second;
};

}  // namespace

TEST_P(ManyInstancesTest, DownloadsThroughTwoInstancesAtOnceAllCount)
{
    const std::int64_t script = publish("Popular", alice);
    ASSERT_GT(script, 0);
    // One system of five numbers out of six; comblen 5 in the listing below matches its clen of 5.
    const Fields sys = Fields{{"del_mode", "0"}, {"sys_id", "0"}, {"nums", "6"}, {"clen", "5"}, {"olap", "1"},
                              {"title", "S"},    {"descr", "D"},  {"csize", "1"},
                              {"clist", QByteArray("1 2 3 4 5").toBase64().toStdString()},
                              {"url", ""}} +
                       alice.identity();
    const auto saved = client->rows("/scripts/sys_putdata.php", sys);
    ASSERT_EQ(errorOf(saved), "");
    const std::string system = saved.at(0).at("id_systems");

    constexpr int kThreads = 6;
    constexpr int kEach = 15;
    std::atomic<int> answered{0};
    onBothInstances(kThreads, [&](int, int port) {
        CatalogueTestClient c(port);
        for (int i = 0; i < kEach; ++i) {
            // Each iteration downloads the script and the system once: 6 threads × 15 = 90
            // downloads of each, 180 answers in all.
            if (errorOf(c.rows("/scripts/scr_getdata.php", {{"scr_id", std::to_string(script)}})).empty())
                ++answered;
            if (errorOf(c.rows("/scripts/sys_getdata.php", {{"sys_id", system}})).empty())
                ++answered;
        }
    });
    ASSERT_EQ(answered.load(), 2 * kThreads * kEach);
    // Either instance tells the same counts.
    for (const int port : {server->port(), second->port()}) {
        CatalogueTestClient c(port);
        // Listed as bob, who is not the owner, and on both instances; each must report all 90
        // downloads.
        const auto scripts = c.rows("/scripts/scr_getlist.php", Fields{{"fltid", "0"}} + bob.identity());
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_EQ(scripts[0].at("downloads"), std::to_string(kThreads * kEach));
        const auto systems = c.rows("/scripts/sys_getlist.php", Fields{{"comblen", "5"}, {"maxnums", "69"}} + bob.identity());
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_EQ(systems[0].at("downloads"), std::to_string(kThreads * kEach));
    }
}

TEST_P(ManyInstancesTest, RatingsThroughTwoInstancesCountOnceEachUnderOneDailyLimit)
{
    const std::int64_t script = publish("Rated", alice);
    ASSERT_GT(script, 0);
    // More raters than the address may send in a day, all from 127.0.0.1.
    constexpr int kRaters = 30;
    std::atomic<int> accepted{0};
    std::atomic<int> sum{0};
    onBothInstances(kRaters, [&](int t, int port) {
        CatalogueTestClient c(port);
        const Installation who{"hw-rater-" + std::to_string(t), "R" + std::to_string(t), "r@example.org"};
        // Values cycle 1 to 5; sum adds only accepted ratings, so the expected average is sum / 20
        // whichever 20 got through.
        const int value = 1 + t % 5;
        const auto rows = c.rows("/scripts/scr_setrate.php", Fields{{"scr_id", std::to_string(script)},
                                                                    {"rate_value", std::to_string(value)},
                                                                    {"rate_notes", "n"}} +
                                                                 who.identity());
        if (errorOf(rows).empty()) {
            ++accepted;
            sum += value;
        }
    });
    EXPECT_EQ(accepted.load(), static_cast<int>(kRatingsPerDay));
    const auto listed = list(bob, 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].at("rating_cnt"), std::to_string(kRatingsPerDay));
    EXPECT_NEAR(std::stod(listed[0].at("rating_avg")), double(sum.load()) / kRatingsPerDay, 0.001);
    EXPECT_EQ(client->rows("/scripts/scr_getrates.php", {{"scr_id", std::to_string(script)}}).size(),
              static_cast<size_t>(kRatingsPerDay));
    // The limit is the same on the other instance.
    CatalogueTestClient other(second->port());
    // A new installation on the other instance is still refused, since the 20 ratings already used
    // count for the address on both.
    EXPECT_NE(errorOf(other.rows("/scripts/scr_setrate.php", Fields{{"scr_id", std::to_string(script)},
                                                                  {"rate_value", "5"},
                                                                  {"rate_notes", ""}} +
                                                               Installation{"hw-late", "L", "l@example.org"}.identity())),
              "");
}

TEST_P(ManyInstancesTest, OneTitleOnceAndOwnersKnownEverywhere)
{
    constexpr int kThreads = 8;
    std::vector<std::int64_t> ids(kThreads, -1);
    // Eight installations race to publish the same title through both instances; refused threads
    // leave -1 in ids.
    onBothInstances(kThreads, [&](int t, int port) {
        CatalogueTestClient c(port);
        const Installation who{"hw-twin-" + std::to_string(t), "T", "t@example.org"};
        const auto rows = c.rows("/scripts/scr_putscript.php", putFields(0, -1, "Same Title", "x", who));
        if (errorOf(rows).empty() && rows.size() == 1 && rows[0].count("id_scripts"))
            ids[static_cast<size_t>(t)] = std::stoll(rows[0].at("id_scripts"));
    });
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](std::int64_t id) { return id > 0; }), 1);
    EXPECT_EQ(list(alice, 0).size(), 1u);

    // Published through one instance, replaced and deleted through the other.
    const std::int64_t mine = publish("Alice's", alice);
    ASSERT_GT(mine, 0);
    CatalogueTestClient other(second->port());
    // The first putFields argument is 0 for a write and 1 for a deletion; bob's write over alice's
    // script is refused.
    EXPECT_NE(errorOf(other.rows("/scripts/scr_putscript.php", putFields(0, mine, "Alice's", "stolen", bob))), "");
    const auto replaced = other.rows("/scripts/scr_putscript.php", putFields(0, mine, "Alice's", "changed", alice));
    ASSERT_EQ(errorOf(replaced), "");
    EXPECT_EQ(replaced.at(0).at("id_scripts"), std::to_string(mine));
    EXPECT_EQ(errorOf(other.rows("/scripts/scr_putscript.php", putFields(1, mine, "Alice's", "", alice))), "");
    // One script remains after deleting "Alice's": the "Same Title" one published by the race
    // above.
    EXPECT_EQ(list(alice, 0).size(), 1u);
}

ZIRCON_ON_BOTH_ENGINES(ManyInstancesTest);
