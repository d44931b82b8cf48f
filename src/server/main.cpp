// zircon-catalogue: the script and systems catalogue of Zircon 5x69 and the
// folder of its update files, served over HTTPS from one SQLite database or
// from PostgreSQL (several instances over one database).
#include "server/CatalogueCopy.h"
#include "server/CatalogueServer.h"
#include "server/OwnerKey.h"
#include "server/ServerConfigFile.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Printed alone by --help and -h, and after the problem by usage().
const char* kUsage =
    "usage: zircon-catalogue [--config FILE] (--db FILE | --pg CONNINFO) (--cert FILE --key FILE | --plain-http)\n"
    "                        [--host ADDR] [--port N] [--updates DIR] [--salt-file FILE] [limits]\n"
    "       zircon-catalogue --migrate-from FILE --pg CONNINFO\n"
    "       zircon-catalogue --version | --help\n"
    "  --config FILE     options read from FILE, one a line without the leading\n"
    "                    \"--\" (\"port = 8443\", \"plain-http\", \"#\" comments);\n"
    "                    options on the command line win\n"
    "  --db FILE         the catalogue database, SQLite (created when missing)\n"
    "  --pg CONNINFO     the catalogue in PostgreSQL (libpq connection string);\n"
    "                    any number of instances may serve one database\n"
    "  --migrate-from FILE  copy that SQLite catalogue into the --pg database in\n"
    "                    one transaction, verify every row, and exit\n"
    "  --cert, --key     the server certificate and its private key (PEM)\n"
    "  --plain-http      serve plain HTTP (only behind a reverse proxy that adds TLS)\n"
    "  --host ADDR       the address to listen on (default 127.0.0.1)\n"
    "  --port N          the port (default 8443; 0 picks a free one)\n"
    "  --updates DIR     the folder served at /files/autoupdates/\n"
    "  --salt-file FILE  the salt of the owner keys (made when missing);\n"
    "                    without it the salt kept in the database is used\n"
    "limits against slow and hostile clients (defaults in brackets):\n"
    "  --threads N                  event-loop threads [the machine's hardware threads]\n"
    "  --max-connections N          open connections in all [1000]\n"
    "  --max-per-address N          open connections from one address [32]\n"
    "  --idle-timeout SECONDS       a silent connection is closed [30]\n"
    "  --header-timeout SECONDS     TLS handshake, request line and headers [10]\n"
    "  --body-timeout SECONDS       the request body [120]\n"
    "  --connection-memory BYTES    per connection, bounds the headers (larger: 431) [32768]\n"
    "  --requests-per-connection N  then the connection is closed [100]\n"
    "  --ratings-per-day N          script ratings from one address a day, 0 unlimited [20]\n"
    "signals: SIGHUP reads the certificate and key again (renewed certificates),\n"
    "SIGINT and SIGTERM stop the server after the requests under way.\n";

// Exits with status 2. Every call comes before the server is created, so a bad argument stops the
// program before anything is opened or bound.
[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "zircon-catalogue: " << problem << "\n" << kUsage;
    std::exit(2);
}

// Reads the salt of the owner keys from the file, or, when the file cannot be opened, makes 32
// random bytes and writes them there; an existing file of fewer than 16 bytes is refused rather
// than used.
std::string saltFrom(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::string salt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (salt.size() < 16)
            usage("the salt file holds fewer than 16 bytes: " + path);
        return salt;
    }
    const std::string salt = zircon::server::randomBytes(32);
    // With umask 077 the new file gets no permissions for group or others; the old mask is
    // restored right after writing.
    const mode_t old = umask(077);
    std::ofstream out(path, std::ios::binary);
    out.write(salt.data(), static_cast<std::streamsize>(salt.size()));
    out.close();
    umask(old);
    // The check comes after close, so a failure while flushing is also caught.
    if (!out)
        usage("cannot write the salt file: " + path);
    return salt;
}

}  // namespace

// Reads an unsigned decimal for a limit option and exits through usage when the value is empty,
// negative, has trailing characters, overflows or lies outside lo..hi, e.g. "--threads 2048" fails
// the upper bound 1024.
unsigned long count(const std::string& option, const std::string& v, unsigned long lo, unsigned long hi)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(v.c_str(), &end, 10);
    // strtoul accepts a leading minus and negates the result, so such a value is refused here;
    // errno catches values past unsigned long's range.
    if (v.empty() || v[0] == '-' || *end || errno || n < lo || n > hi)
        usage("bad value of " + option + ": " + v);
    return n;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zircon::server::ServerOptions options;
    // It is set before parsing, so a --port argument overrides it.
    options.port = 8443;
    std::string saltFile;
    std::string migrateFrom;
    // The configuration file's options come first, so the command line's win.
    std::vector<std::string> args;
    // Each "--config FILE" pair is expanded into args in the order the pairs appear and then
    // removed, leaving only the command line's own arguments for later.
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (commandLine[i] != "--config")
            continue;
        if (i + 1 >= commandLine.size())
            usage("--config needs a value");
        try {
            const std::vector<std::string> fromFile = zircon::server::ServerConfigFile::arguments(commandLine[i + 1]);
            args.insert(args.end(), fromFile.begin(), fromFile.end());
        } catch (const std::exception& e) {
            // The exception text names the file and line, and it becomes the usage problem.
            usage(e.what());
        }
        commandLine.erase(commandLine.begin() + static_cast<std::ptrdiff_t>(i),
                          commandLine.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // After the erase, the same index must be looked at again; at index 0 the decrement wraps
        // around and the loop's increment brings it back to 0.
        --i;
    }
    // The command line comes after the file, and later assignments overwrite earlier ones, so the
    // command line wins for options with a value; a flag such as --plain-http can only be switched
    // on.
    args.insert(args.end(), commandLine.begin(), commandLine.end());
    const std::size_t argCount = args.size();
    for (std::size_t i = 0; i < argCount; ++i) {
        const std::string arg = args[i];
        // Takes the next argument as this option's value and moves i past it, so the value is
        // never parsed as an option; a missing value ends through usage.
        auto value = [&]() -> std::string {
            if (i + 1 >= argCount)
                usage(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--db") {
            options.databasePath = value();
        } else if (arg == "--pg") {
            options.pgConninfo = value();
        } else if (arg == "--migrate-from") {
            migrateFrom = value();
        } else if (arg == "--cert") {
            options.certFile = value();
        } else if (arg == "--key") {
            options.keyFile = value();
        } else if (arg == "--plain-http") {
            options.plainHttp = true;
        } else if (arg == "--host") {
            options.host = value();
        } else if (arg == "--port") {
            const std::string v = value();
            char* end = nullptr;
            // Port 0 is accepted; the port actually bound is printed after bind().
            const long port = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || port < 0 || port > 65535)
                usage("bad port: " + v);
            options.port = static_cast<int>(port);
        } else if (arg == "--updates") {
            options.updatesDir = value();
        } else if (arg == "--salt-file") {
            saltFile = value();
        } else if (arg == "--threads") {
            options.threads = static_cast<unsigned>(count(arg, value(), 1, 1024));
        } else if (arg == "--max-connections") {
            options.connectionLimit = static_cast<unsigned>(count(arg, value(), 1, 1000000));
        } else if (arg == "--max-per-address") {
            options.connectionsPerAddress = static_cast<unsigned>(count(arg, value(), 1, 1000000));
        } else if (arg == "--idle-timeout") {
            options.idleSeconds = static_cast<unsigned>(count(arg, value(), 1, 86400));
        } else if (arg == "--header-timeout") {
            options.headerSeconds = static_cast<unsigned>(count(arg, value(), 1, 86400));
        } else if (arg == "--body-timeout") {
            options.bodySeconds = static_cast<unsigned>(count(arg, value(), 1, 86400));
        } else if (arg == "--connection-memory") {
            // The only limit kept as unsigned long, between 4096 bytes and 16 MiB.
            options.connectionMemory = count(arg, value(), 4096, 16 * 1024 * 1024);
        } else if (arg == "--requests-per-connection") {
            options.requestsPerConnection = static_cast<unsigned>(count(arg, value(), 1, 1000000));
        } else if (arg == "--ratings-per-day") {
            // The only limit that accepts 0, which the usage text calls unlimited.
            options.ratingsPerAddressPerDay = static_cast<unsigned>(count(arg, value(), 0, 1000000));
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "zircon-catalogue " << ZIRCON_VERSION << "\n";
            return 0;
        } else {
            usage("unknown argument: " + arg);
        }
    }
    // Migration replaces serving: it needs only --pg and returns before any signal setup or server
    // is created.
    if (!migrateFrom.empty()) {
        if (options.pgConninfo.empty())
            usage("--migrate-from needs --pg");
        try {
            const auto report = zircon::server::copyCatalogue(migrateFrom, options.pgConninfo);
            std::cout << report.text();
        } catch (const std::exception& e) {
            std::cerr << "zircon-catalogue: migration failed, nothing was changed: " << e.what() << std::endl;
            return 1;
        }
        return 0;
    }
    // Equal empty() results mean neither or both were given; exactly one database is required.
    if (options.databasePath.empty() == options.pgConninfo.empty())
        usage("one of --db and --pg is required");

    // SIGINT and SIGTERM end the serving loop from a thread of their own,
    // so that no request is cut in the middle of its transaction; SIGHUP
    // there reads the renewed certificate.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // These signals are blocked in the main thread before any other thread starts, so later
    // threads inherit the mask, and the signals wait for the waiter's sigwait instead of
    // interrupting a thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a connection the client has closed gives an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // The salt is read only when --salt-file was given; otherwise options.salt is left as it
        // was.
        if (!saltFile.empty())
            options.salt = saltFrom(saltFile);
        zircon::server::CatalogueServer server(options);
        // bind() returns the port actually bound, which differs from options.port when that is 0.
        const int port = server.bind();
        std::cout << (server.tls() ? "https://" : "http://") << options.host << ':' << port << std::endl;
        std::atomic<bool> serving{true};
        // The waiter loops on sigwait: SIGHUP while serving reloads the certificate and keeps
        // waiting; any other signal stops a still-serving server and ends the thread.
        std::thread waiter([&] {
            for (;;) {
                int signal = 0;
                sigwait(&stopSignals, &signal);
                if (signal == SIGHUP && serving) {
                    try {
                        // A failed reload is only reported, and the waiter goes on waiting.
                        server.reloadCertificate();
                        if (server.tls())
                            std::cerr << "zircon-catalogue: the certificate was read again" << std::endl;
                    } catch (const std::exception& e) {
                        std::cerr << "zircon-catalogue: " << e.what() << std::endl;
                    }
                    continue;
                }
                if (serving)
                    server.stop();
                return;
            }
        });
        // Blocks until the loop ends, whether through stop() from the waiter or on its own.
        server.listen();
        // The loop may also end on its own; wake the waiter so it ends
        // before the server it points at goes away.
        if (serving.exchange(false))
            pthread_kill(waiter.native_handle(), SIGTERM);
        // The join finishes before server, which the waiter's lambda refers to, is destroyed at
        // the end of the try block.
        waiter.join();
    } catch (const std::exception& e) {
        // Errors from reading the salt or from creating, binding or running the server end the
        // process with status 1.
        std::cerr << "zircon-catalogue: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
