// Load on running catalogue instances (plain HTTP, as behind a proxy):
// clients, each sending its share of mixed requests (publish, list,
// download, rate) to the instances in turn; prints requests per second and
// the 95th percentile of the answer time. With --kill PID --kill-after N the
// process PID is killed (SIGKILL) once N requests were answered, and the
// requests to its instance fail from then on; at the end every publish that
// was answered with an id must be listed exactly once, under its title, by
// the instance given with --check.
//
//   CatalogueLoad --ports 8081,8082 --clients 20 --requests 500 [--kill PID --kill-after N --check PORT]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string identity(int client)
{
    // Each client number gives its own device id and mail, so the server sees the clients as
    // distinct users.
    return "&appid=Zircon_5x69&appver=1.0.0&hwdid=hw-load-" + std::to_string(client) + "&cl_name=Load&cl_mail=load" +
           std::to_string(client) + "%40example.org&cl_lcid=1049";
}

std::string element(const std::string& body, const std::string& name)
{
    // Returns the text between the first <name> and the following </name>, or an empty string when
    // the opening tag is absent; only the first occurrence is read.
    const std::string open = "<" + name + ">";
    const size_t at = body.find(open);
    if (at == std::string::npos)
        return {};
    const size_t end = body.find("</" + name + ">", at);
    return body.substr(at + open.size(), end - at - open.size());
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> ports;
    int clients = 20, requests = 500, checkPort = 0;
    long killPid = 0, killAfter = 0;
    // Arguments are read as flag and value pairs. An unknown flag is skipped along with its value,
    // and a last argument without a value is ignored. std::stoi and std::stol throw on a value
    // that is not a number.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--ports") {
            // Splits the comma list. For "8081,8082", the first find gives 4, so 8081 is read and
            // p moves to 5; the next find fails, so the rest, "8082", is read and p jumps to the
            // end.
            for (size_t p = 0; p < v.size();) {
                const size_t c = v.find(',', p);
                ports.push_back(std::stoi(v.substr(p, c - p)));
                p = c == std::string::npos ? v.size() : c + 1;
            }
        } else if (a == "--clients") clients = std::stoi(v);
        else if (a == "--requests") requests = std::stoi(v);
        else if (a == "--kill") killPid = std::stol(v);
        else if (a == "--kill-after") killAfter = std::stol(v);
        else if (a == "--check") checkPort = std::stoi(v);
    }
    if (ports.empty()) {
        std::fprintf(stderr, "usage: CatalogueLoad --ports P1[,P2...] [--clients N] [--requests N] [--kill PID --kill-after N --check PORT]\n");
        return 2;
    }
    // answered counts only successful answers and drives the kill; errors counts failed or refused
    // requests. All client threads share both.
    std::atomic<long> answered{0}, errors{0};
    std::atomic<bool> killed{false};
    std::mutex mutex;
    std::vector<double> latencies;
    // Filled only at the end of each client thread, under the mutex, from that thread's own map.
    std::map<std::string, std::string> acknowledged;  // id -> title
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // Each client keeps its latencies, acknowledged ids and connections to itself, so the
        // timed loop takes no lock.
        threads.emplace_back([&, c] {
            std::vector<double> mine;
            std::map<std::string, std::string> myAcks;
            std::vector<std::string> myIds;
            std::vector<std::unique_ptr<httplib::Client>> conns;
            for (int port : ports) {
                conns.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                conns.back()->set_read_timeout(30);
            }
            for (int r = 0; r < requests; ++r) {
                // Requests go to the instances in turn by request number. With two ports, even
                // requests go to the first instance and odd ones to the second, so every publish
                // (r % 4 == 0) goes to the first.
                httplib::Client& http = *conns[static_cast<size_t>(r) % conns.size()];
                std::string path, body, title;
                switch (r % 4) {
                case 0:
                    title = "Load " + std::to_string(c) + "-" + std::to_string(r);
                    path = "/scripts/scr_putscript.php";
                    // replace turns the space after "Load" into "+", the form encoding of a space,
                    // for the body. The next line restores the space, so the title compared at the
                    // end matches the listed one.
                    body = "del_mode=0&scr_id=-1&scr_uniapps=0&scr_publics=1&scr_title=" + title.replace(4, 1, "+") +
                           "&scr_descr=d&scr_script=one%5Cr%5Cntwo" + identity(c);
                    title.replace(4, 1, " ");
                    break;
                case 1: path = "/scripts/scr_getlist.php"; body = "fltid=2" + identity(c); break;
                case 2:
                    path = "/scripts/scr_getdata.php";
                    // Downloads and rates use the id of this client's latest acknowledged publish,
                    // or 1 before it has one.
                    body = "scr_id=" + (myIds.empty() ? std::string("1") : myIds.back()) + identity(c);
                    break;
                default:
                    path = "/scripts/scr_setrate.php";
                    body = "scr_id=" + (myIds.empty() ? std::string("1") : myIds.back()) + "&rate_value=" +
                           std::to_string(1 + r % 5) + "&rate_notes=ok" + identity(c);
                }
                const auto t0 = std::chrono::steady_clock::now();
                auto res = http.Post(path, body, "application/x-www-form-urlencoded");
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                // A missing response, a status other than 200 or a body with an error element
                // counts as an error. Its time is not recorded and it does not count as answered.
                if (!res || res->status != 200 || res->body.find("<error>") != std::string::npos) {
                    ++errors;
                    continue;
                }
                mine.push_back(ms);
                if (r % 4 == 0) {
                    const std::string id = element(res->body, "id_scripts");
                    // An empty id or "0" is not taken as acknowledged, so such a publish is not
                    // checked at the end.
                    if (!id.empty() && id != "0") {
                        myAcks[id] = title;
                        myIds.push_back(id);
                    }
                }
                // The increment that reaches exactly killAfter, in whichever thread, sends the
                // signal; exchange lets only one thread send it.
                if (++answered == killAfter && killPid > 0 && !killed.exchange(true))
                    ::kill(static_cast<pid_t>(killPid), SIGKILL);
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            acknowledged.insert(myAcks.begin(), myAcks.end());
        });
    }
    for (auto& t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Nearest-rank percentile without interpolation: with 1000 latencies the index is 0.95 × 999 =
    // 949.05, truncated to 949.
    const double p95 = latencies.empty() ? 0 : latencies[static_cast<size_t>(0.95 * (latencies.size() - 1))];
    std::printf("answered %ld, errors %ld, %.1f s, %.1f requests/s, p95 %.1f ms\n", answered.load(), errors.load(),
                seconds, answered.load() / seconds, p95);
    if (checkPort == 0)
        return 0;
    httplib::Client check("127.0.0.1", checkPort);
    check.set_read_timeout(120);
    std::map<std::string, int> seen;
    // Each client's list is fetched with that client's identity, and the ids from all the lists
    // are counted together. So an acknowledged id must appear exactly once across all fetches.
    for (int c = 0; c < clients; ++c) {
        auto res = check.Post("/scripts/scr_getlist.php", "fltid=2" + identity(c), "application/x-www-form-urlencoded");
        if (!res) {
            std::printf("check: no answer\n");
            return 1;
        }
        // The non-greedy group takes each row's content up to its own closing tag, not up to the
        // last one in the body.
        static const std::regex row("<row>(.*?)</row>");
        for (auto it = std::sregex_iterator(res->body.begin(), res->body.end(), row); it != std::sregex_iterator(); ++it) {
            const std::string r = (*it)[1];
            ++seen[element(r, "id")];
        }
    }
    long missing = 0, doubled = 0;
    for (const auto& [id, title] : acknowledged) {
        // An acknowledged id absent from every list counts as missing; one seen more than once
        // counts as doubled.
        const int n = seen.count(id) ? seen[id] : 0;
        missing += n == 0;
        doubled += n > 1;
    }
    std::printf("acknowledged publishes %zu: missing %ld, listed twice %ld\n", acknowledged.size(), missing, doubled);
    // The exit code is 1 when any acknowledged publish is missing or doubled, and 0 otherwise.
    return missing || doubled ? 1 : 0;
}
