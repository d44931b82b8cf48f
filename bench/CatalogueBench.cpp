// The catalogue server's answers without the network: listing a catalogue of
// two thousand scripts with ten ratings each, and publishing one script (a
// transaction with full synchronisation to disk).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>

#include "server/CatalogueService.h"

namespace {

using zircon::server::CatalogueService;

// Builds the tail of every request body: the client fields, with the same hwdid used for the
// device id and for the local part of the mail, so each distinct hwdid acts as its own client.
std::string identity(const std::string& hwdid)
{
    return "&appid=Zircon_5x69&appver=1.0.0&hwdid=" + hwdid + "&cl_name=Bench&cl_mail=" + hwdid +
           "%40example.org&cl_lcid=1049";
}

// Form body for publishing script number n; the title carries n, so every publish in a run
// differs.
std::string publishBody(int n, const std::string& hwdid)
{
    return "del_mode=0&scr_id=-1&scr_uniapps=0&scr_publics=1&scr_title=Script+" + std::to_string(n) +
           "&scr_descr=A+description+of+some+length&scr_script=line+one%5Cr%5Cnline+two" + identity(hwdid);
}

void BM_ListScripts(benchmark::State& state)
{
    QTemporaryDir dir;
    // The database lives in a fresh temporary directory, which is removed when the function ends,
    // so each run starts from an empty catalogue.
    CatalogueService service(dir.filePath(QStringLiteral("bench.db")).toStdString());
    const int scripts = static_cast<int>(state.range(0));
    for (int i = 0; i < scripts; ++i) {
        // Setup, untimed: each script is published, then rated by ten raters whose rates cycle 1
        // to 5. Each rating names id i+1, that is, the i-th publish counted from 1.
        service.answer("/scripts/scr_putscript.php", publishBody(i, "hw-author"));
        for (int r = 0; r < 10; ++r) {
            service.answer("/scripts/scr_setrate.php", "scr_id=" + std::to_string(i + 1) + "&rate_value=" +
                                                           std::to_string(1 + r % 5) + "&rate_notes=ok" +
                                                           identity("hw-rater-" + std::to_string(r)));
        }
    }
    const std::string body = "fltid=1" + identity("hw-rater-3");
    size_t bytes = 0;
    for (auto _ : state) {
        const auto answer = service.answer("/scripts/scr_getlist.php", body);
        // Only the last answer's size is kept, and it is reported once as a counter after the
        // loop.
        bytes = answer->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListScripts)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PublishScript(benchmark::State& state)
{
    QTemporaryDir dir;
    CatalogueService service(dir.filePath(QStringLiteral("bench.db")).toStdString());
    int n = 0;
    // Each timed iteration publishes a new script, so the catalogue grows by one row per iteration
    // and later publishes run against a larger table.
    for (auto _ : state) {
        const auto answer = service.answer("/scripts/scr_putscript.php", publishBody(n++, "hw-author"));
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_PublishScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
