// The installation `cmake --install` lays out: every file where the desktop,
// man and the shell look for it, the validators of the freedesktop formats,
// the programs' versions, and an installed program writing nothing into its
// installation.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "package/PackageRun.h"

namespace zircon::test {
namespace {

// The application id from the build. It names the desktop entry, the metainfo file and the icons.
const QString kAppId = QStringLiteral(ZIRCON_APP_ID);

// Builds a path in the source tree from a path relative to ZIRCON_SOURCE_ROOT.
QString sourceFile(const QString& relative)
{
    return QStringLiteral(ZIRCON_SOURCE_ROOT "/") + relative;
}

// Returns empty bytes when the file cannot be opened, so comparing against a missing file compares
// against nothing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The width and height a PNG file's header gives; {0, 0} for anything else.
std::pair<int, int> pngSize(const QString& path)
{
    const QByteArray b = readAll(path);
    // A PNG starts with an eight-byte signature, then the first chunk's four-byte length, then its
    // type at offset 12, which must be IHDR. Width and height follow as big-endian 32-bit numbers
    // at offsets 16 and 20, so at least 24 bytes are needed.
    if (b.size() < 24 || !b.startsWith("\x89PNG\r\n\x1a\n") || b.mid(12, 4) != "IHDR")
        return {0, 0};
    // Reads four bytes at an offset as a big-endian number. Each byte is cast to uchar first, so
    // bytes above 127 are not sign-extended.
    const auto be = [&](int at) {
        return (static_cast<uchar>(b[at]) << 24) | (static_cast<uchar>(b[at + 1]) << 16)
               | (static_cast<uchar>(b[at + 2]) << 8) | static_cast<uchar>(b[at + 3]);
    };
    return {be(16), be(20)};
}

// The attribute `attribute` (or the text when empty) of every element `name`.
QSet<QString> xmlValues(const QString& path, const QString& name, const QString& attribute = {})
{
    QSet<QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    QXmlStreamReader xml(&f);
    // When readNextStartElement finds no further child, the reader sits on an end element, and
    // readNext moves on. The walk therefore visits start elements at any depth until the end of
    // the file.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        // A match with no attribute asked for takes the element's text up to its end tag.
        // Otherwise it takes the named attribute, which is empty when absent.
        if (xml.isStartElement() && xml.name() == name)
            values << (attribute.isEmpty() ? xml.readElementText().trimmed()
                                           : xml.attributes().value(attribute).toString());
        else if (!xml.isStartElement())
            xml.readNext();
    }
    return values;
}

// Returns the value of the first line that begins with the key and '='. Because the '=' must
// follow at once, "Name" does not match "Name[ru]=". A missing key and an empty value both give an
// empty string.
QString desktopKey(const QString& path, const QString& key)
{
    for (const QString& line : QString::fromUtf8(readAll(path)).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// Lists every entry below root, files and folders and hidden ones alike, as full paths. The list
// is sorted, so two listings are equal exactly when the same paths exist.
QStringList treeListing(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

TEST(DesktopFiles, DesktopEntryPassesTheValidator)
{
    const QString entry = sourceFile(QStringLiteral("data/desktop/") + kAppId + QStringLiteral(".desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));
    const RunResult r = runProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(r.code, 0) << r.all().toStdString();
    EXPECT_EQ(r.all().trimmed(), QString()) << "warnings and hints count too";
    // Russian and English names and comments, and a command that takes a file.
    for (const char* key : {"Name", "Name[ru]", "Comment", "Comment[ru]", "GenericName[ru]", "Icon", "Categories"})
        EXPECT_FALSE(desktopKey(entry, QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_EQ(desktopKey(entry, QStringLiteral("Icon")), kAppId);
    // An Exec line ending in " %f" has the launcher pass one file path.
    EXPECT_TRUE(desktopKey(entry, QStringLiteral("Exec")).endsWith(QStringLiteral(" %f")));
}

TEST(DesktopFiles, MetainfoPassesTheValidator)
{
    // This metainfo comes from the build tree, while the test of file types below reads its ".in"
    // template from the sources.
    const QString metainfo = QStringLiteral(ZIRCON_BUILD_DIR "/data/") + kAppId + QStringLiteral(".metainfo.xml");
    ASSERT_TRUE(QFileInfo::exists(metainfo));
    // --no-net keeps the validator offline. --explain adds an explanation to each message shown on
    // failure.
    const RunResult r = runProgram(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                    QStringLiteral("--explain"), metainfo});
    EXPECT_EQ(r.code, 0) << r.all().toStdString();
    // The release it names is the program's own version.
    EXPECT_TRUE(xmlValues(metainfo, QStringLiteral("release"), QStringLiteral("version"))
                    .contains(QStringLiteral(ZIRCON_VERSION)));
    // The set of id elements must be exactly the application id.
    EXPECT_EQ(xmlValues(metainfo, QStringLiteral("id")), QSet<QString>{kAppId});
}

TEST(DesktopFiles, TheProgramsFileTypesAreDeclaredAlike)
{
    // The shared MIME database declares the program's three file types; the
    // desktop entry and the metainfo claim the two the window opens given on
    // its command line (scripts, combination lists), not the export
    // parameters, which only its export dialog reads.
    const QString mime = sourceFile(QStringLiteral("data/desktop/zircon-5x69.xml"));
    // The type attribute of every mime-type element in the shared MIME source file.
    const QSet<QString> declared = xmlValues(mime, QStringLiteral("mime-type"), QStringLiteral("type"));
    // MimeType is a list separated by semicolons and ends with one. SkipEmptyParts drops the empty
    // piece after the last.
    const QStringList opened = desktopKey(sourceFile(QStringLiteral("data/desktop/") + kAppId + QStringLiteral(".desktop")),
                                          QStringLiteral("MimeType"))
                                   .split(u';', Qt::SkipEmptyParts);
    const QSet<QString> openedTypes(opened.begin(), opened.end());
    EXPECT_EQ(openedTypes, (QSet<QString>{QStringLiteral("application/x-zircon-script"),
                                          QStringLiteral("application/x-zircon-combinations")}));
    // QSet::contains with a set is true only when every opened type is also declared.
    EXPECT_TRUE(declared.contains(openedTypes));
    EXPECT_TRUE(declared.contains(QStringLiteral("application/x-zircon-export-params")));
    const QString metainfo = sourceFile(QStringLiteral("data/desktop/") + kAppId + QStringLiteral(".metainfo.xml.in"));
    // The template's mediatype elements must name exactly the opened types.
    EXPECT_EQ(xmlValues(metainfo, QStringLiteral("mediatype")), openedTypes);
    EXPECT_EQ(xmlValues(mime, QStringLiteral("glob"), QStringLiteral("pattern")),
              (QSet<QString>{QStringLiteral("*.lsc"), QStringLiteral("*.lcv"), QStringLiteral("*.exp")}));
    // The database itself accepts the file.
    QTemporaryDir db;
    // update-mime-database reads its source files from packages/ under the database folder.
    ASSERT_TRUE(QDir(db.path()).mkpath(QStringLiteral("packages")));
    ASSERT_TRUE(QFile::copy(mime, db.filePath(QStringLiteral("packages/zircon-5x69.xml"))));
    // -V makes the tool report as it works, and the output is searched for errors.
    const RunResult r = runProgram(QStringLiteral("update-mime-database"), {QStringLiteral("-V"), db.path()});
    EXPECT_EQ(r.code, 0) << r.all().toStdString();
    // "rror" matches both "Error" and "error".
    EXPECT_FALSE(r.all().contains(QStringLiteral("rror"))) << r.all().toStdString();
    // The generated globs2 file holds lines of the form type:pattern.
    EXPECT_TRUE(readAll(db.filePath(QStringLiteral("globs2"))).contains("application/x-zircon-script:*.lsc"));
}

// One installation into a temporary root for the tests below.
class InstallationTest : public ::testing::Test {
protected:
    // Runs cmake --install once for the whole suite. DESTDIR moves the /usr prefix below a
    // temporary root. The outcome and log are kept, so each test fails in SetUp with the log
    // instead of the suite aborting.
    static void SetUpTestSuite()
    {
        s_root = new QTemporaryDir;
        const RunResult r = runProgram(QStringLiteral("cmake"),
                                       {QStringLiteral("--install"), QStringLiteral(ZIRCON_BUILD_DIR),
                                        QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                       {{QStringLiteral("DESTDIR"), s_root->path()}});
        s_installLog = r.all();
        s_installed = r.code == 0;
    }
    // Deleting the QTemporaryDir removes the installed tree with it.
    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }
    // Every test of the suite needs the installation, so a failed install stops each one here.
    void SetUp() override { ASSERT_TRUE(s_installed) << s_installLog.toStdString(); }
    // Maps a path relative to the root to the installed file, for example "usr/bin/zircon-cli" to
    // that path below the temporary root.
    static QString installed(const QString& relative) { return s_root->filePath(relative); }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite. It stays null outside them.
    static inline QTemporaryDir* s_root = nullptr;
    static inline bool s_installed = false;
    static inline QString s_installLog;
};

TEST_F(InstallationTest, LaysOutEveryFileWhereItIsLookedFor)
{
    QStringList expected = {
        QStringLiteral("usr/bin/zircon-cli"),
        QStringLiteral("usr/bin/zircon-catalogue"),
        QStringLiteral("usr/bin/zircon-sign"),
        QStringLiteral("usr/share/zircon-5x69/lang/Zircon_5x69_ENU.lng"),
        QStringLiteral("usr/share/zircon-5x69/help/Kalyx_RUS.htm"),
        QStringLiteral("usr/share/zircon-5x69/help/Kalyx_ENU.htm"),
        QStringLiteral("usr/share/zircon-5x69/help/Filters_1049_NUMS.htm"),
        QStringLiteral("usr/share/zircon-5x69/Zircon_5x69.ldr"),
        QStringLiteral("usr/share/applications/") + kAppId + QStringLiteral(".desktop"),
        QStringLiteral("usr/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("usr/share/mime/packages/zircon-5x69.xml"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"),
        QStringLiteral("usr/share/bash-completion/completions/zircon-cli"),
        QStringLiteral("usr/share/man/man1/zircon-cli.1.gz"),
        QStringLiteral("usr/share/man/man1/zircon-catalogue.1.gz"),
        QStringLiteral("usr/share/man/man1/zircon-sign.1.gz"),
        QStringLiteral("usr/lib/systemd/system/zircon-catalogue.service"),
        QStringLiteral("etc/zircon-catalogue/zircon-catalogue.conf"),
    };
#ifdef ZIRCON_TEST_GUI
    expected << QStringLiteral("usr/bin/Zircon_5x69");
#endif
    // isFile is false both for a missing path and for a folder.
    for (const QString& f : expected)
        EXPECT_TRUE(QFileInfo(installed(f)).isFile()) << f.toStdString();
    // The sample archive and the module are the ones built and shipped.
    EXPECT_EQ(readAll(installed(QStringLiteral("usr/share/zircon-5x69/Zircon_5x69.ldr"))),
              readAll(sourceFile(QStringLiteral("data/Zircon_5x69.ldr"))));
    // Every icon at its size.
    for (const QString& size : QStringLiteral(ZIRCON_ICON_SIZES).split(u',')) {
        // Both %1 take the size, so "48" gives hicolor/48x48/apps/ followed by the id and ".png".
        const QString icon = installed(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size, kAppId));
        // The header's width and height must both equal the size named by the folder.
        EXPECT_EQ(pngSize(icon), std::make_pair(size.toInt(), size.toInt())) << icon.toStdString();
    }
    // At least six sizes must be configured, so a short list cannot pass the loop above unnoticed.
    EXPECT_GE(QStringLiteral(ZIRCON_ICON_SIZES).split(u',').size(), 6);
}

TEST_F(InstallationTest, ManualPagesSayWhatTheHelpSays)
{
    // The arguments that make each program print its full help; the CLI takes "help --all".
    const struct {
        const char* program;
        QStringList helpArgs;
    } programs[] = {
        {"zircon-cli", {QStringLiteral("help"), QStringLiteral("--all")}},
        {"zircon-catalogue", {QStringLiteral("--help")}},
        {"zircon-sign", {QStringLiteral("--help")}},
    };
    for (const auto& p : programs) {
        const QString name = QString::fromLatin1(p.program);
        SCOPED_TRACE(p.program);
        const QString page = installed(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(name));
        // man -l renders a local file. MANWIDTH=200 gives long lines room, so option names are
        // less likely to be broken across lines.
        const RunResult rendered = runProgram(QStringLiteral("man"), {QStringLiteral("-l"), page},
                                              {{QStringLiteral("MANWIDTH"), QStringLiteral("200")},
                                               {QStringLiteral("MAN_KEEP_FORMATTING"), QString()}});
        ASSERT_EQ(rendered.code, 0) << rendered.all().toStdString();
        EXPECT_TRUE(rendered.out.contains(QStringLiteral("NAME"))) << rendered.out.toStdString();
        // The installed program prints its help. Both streams are searched below, whichever one it
        // uses.
        const RunResult help = runProgram(installed(QStringLiteral("usr/bin/")) + name, p.helpArgs);
        // Every option the help names is in the page.
        QRegularExpression option(QStringLiteral("--[a-z][a-z-]+"));
        QSet<QString> inHelp;
        for (auto it = option.globalMatch(help.out + help.err); it.hasNext();)
            inHelp << it.next().captured();
        ASSERT_FALSE(inHelp.isEmpty());
        const QString text = rendered.out;
        // A rendered page may print hyphens as U+2010, so either spelling of the option counts.
        for (const QString& o : inHelp)
            EXPECT_TRUE(text.contains(o) || text.contains(QString(o).replace(u'-', QStringLiteral("\u2010"))))
                << o.toStdString();
    }
}

TEST_F(InstallationTest, EveryProgramAnswersItsVersion)
{
    QStringList programs{QStringLiteral("zircon-cli"), QStringLiteral("zircon-catalogue"), QStringLiteral("zircon-sign")};
#ifdef ZIRCON_TEST_GUI
    // The window answers without a display.
    programs << QStringLiteral("Zircon_5x69");
#endif
    for (const QString& name : programs) {
        // All three display variables are emptied for every program, not only the window.
        const RunResult r = runProgram(installed(QStringLiteral("usr/bin/")) + name, {QStringLiteral("--version")},
                                       {{QStringLiteral("DISPLAY"), QString()},
                                        {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                        {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
        EXPECT_EQ(r.code, 0) << name.toStdString() << r.all().toStdString();
        // The first line of output must be the program's name, a space and ZIRCON_VERSION.
        EXPECT_EQ(r.out.trimmed(), name + u' ' + QStringLiteral(ZIRCON_VERSION));
    }
}

TEST_F(InstallationTest, AnInstalledProgramWritesNothingIntoItsInstallation)
{
    // The installation is writable here, as /usr is for root: the data go to
    // the user's data directory all the same.
    QTemporaryDir home;
    // A listing of the whole installation before the runs, compared afterwards with the same
    // function.
    const QStringList before = treeListing(s_root->path());
    // XDG_DATA_HOME is empty, so by the XDG base directory rules the data go under
    // HOME/.local/share. ZIRCON_DATA_DIR is empty too, so it does not point the CLI elsewhere.
    const std::map<QString, QString> env{{QStringLiteral("HOME"), home.path()},
                                         {QStringLiteral("XDG_DATA_HOME"), QString()},
                                         {QStringLiteral("ZIRCON_DATA_DIR"), QString()}};
    const QString cli = installed(QStringLiteral("usr/bin/zircon-cli"));
    // The data folder the CLI should use under the temporary HOME, seeded with the sample archive.
    const QString data = home.filePath(QStringLiteral(".local/share/Zircon_5x69"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::copy(installed(QStringLiteral("usr/share/zircon-5x69/Zircon_5x69.ldr")),
                            data + QStringLiteral("/Zircon_5x69.ldr")));
    RunResult r = runProgram(cli, {QStringLiteral("stat"), QStringLiteral("NUMS"), QStringLiteral("--window"),
                                   QStringLiteral("100")},
                             env);
    EXPECT_EQ(r.code, 0) << r.all().toStdString();
    // The NUMS statistic must print at least 69 lines.
    EXPECT_GE(r.out.count(u'\n'), 69);
    r = runProgram(cli, {QStringLiteral("stakes"), QStringLiteral("list")}, env);
    EXPECT_EQ(r.code, 0) << r.all().toStdString();
    // An identical listing after both runs means nothing was created, removed or renamed in the
    // installation.
    EXPECT_EQ(treeListing(s_root->path()), before);
    EXPECT_FALSE(treeListing(data).isEmpty());
}

TEST_F(InstallationTest, ShellCompletionOffersCommandsMethodsAndOptions)
{
    const QString bashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");
    if (!QFileInfo::exists(bashCompletion))
        GTEST_SKIP() << "bash-completion is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir home;
    const QString cli = installed(QStringLiteral("usr/bin/zircon-cli"));
    // Builds a bash script. It loads bash-completion and then the installed completion file, and
    // splits LINE into COMP_WORDS. When LINE ends with a space it appends an empty word, so a new
    // word is being completed. It points COMP_CWORD at the last word, calls _zircon_cli, and
    // prints COMPREPLY one entry per line.
    const auto complete = [&](const QString& line) {
        const QString script = QStringLiteral(
                                   "source %1; source %2; read -ra COMP_WORDS <<< \"$LINE\"; "
                                   "[[ $LINE == *' ' ]] && COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                   "COMP_LINE=$LINE; COMP_POINT=${#LINE}; _zircon_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
                                   .arg(bashCompletion, installed(QStringLiteral(
                                                            "usr/share/bash-completion/completions/zircon-cli")));
        // LINE is passed through the environment rather than in the script text, so the words need
        // no quoting. HOME and ZIRCON_DATA_DIR point at an empty temporary folder, so whatever
        // completion reads or writes stays there.
        const RunResult r = runProgram(QStringLiteral("bash"), {QStringLiteral("-c"), script},
                                       {{QStringLiteral("LINE"), cli + u' ' + line},
                                        {QStringLiteral("HOME"), home.path()},
                                        {QStringLiteral("ZIRCON_DATA_DIR"), home.path()}});
        EXPECT_EQ(r.code, 0) << r.all().toStdString();
        // Empty lines are dropped and the words sorted before they are returned.
        QStringList words = r.out.split(u'\n', Qt::SkipEmptyParts);
        words.sort();
        return words;
    };
    // The line typed after the program's path, the words that must be offered, and words that must
    // not be. "draws " ends in a space, so the subcommands of draws are completed.
    const struct {
        const char* line;
        QStringList expected;  // all of them offered
        QStringList absent;    // none of them offered
    } cases[] = {
        {"sta", {QStringLiteral("stat"), QStringLiteral("stakes")}, {QStringLiteral("draws")}},
        {"stat NU", {QStringLiteral("NUMS")}, {QStringLiteral("stat")}},
        {"stat NUMS --w", {QStringLiteral("--window")}, {QStringLiteral("--keep")}},
        {"filter SU", {QStringLiteral("SUMS")}, {}},
        {"filter NUMS --k", {QStringLiteral("--keep")}, {}},
        {"draws ", {QStringLiteral("import"), QStringLiteral("export")}, {QStringLiteral("stat")}},
        {"--data-", {QStringLiteral("--data-dir")}, {}},
    };
    // SCOPED_TRACE tags every failure with the line that was being completed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList offered = complete(QString::fromLatin1(c.line));
        for (const QString& e : c.expected)
            EXPECT_TRUE(offered.contains(e)) << e.toStdString() << " in " << offered.join(u' ').toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(offered.contains(a)) << a.toStdString();
    }
}

TEST_F(InstallationTest, InstalledDesktopFilesPassTheValidators)
{
    const RunResult desktop = runProgram(
        QStringLiteral("desktop-file-validate"),
        {installed(QStringLiteral("usr/share/applications/") + kAppId + QStringLiteral(".desktop"))});
    EXPECT_EQ(desktop.code, 0) << desktop.all().toStdString();
    const RunResult metainfo = runProgram(
        QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--no-net"),
         installed(QStringLiteral("usr/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"))});
    EXPECT_EQ(metainfo.code, 0) << metainfo.all().toStdString();
    // The unit names only what the package installs (verify without a
    // running systemd checks the unit's syntax and its commands' paths).
    const QString unit = installed(QStringLiteral("usr/lib/systemd/system/zircon-catalogue.service"));
    const QString text = QString::fromUtf8(readAll(unit));
    for (const char* line : {"ProtectSystem=strict", "NoNewPrivileges=yes", "PrivateTmp=yes", "CapabilityBoundingSet=\n",
                             "StateDirectory=zircon-catalogue", "ConfigurationDirectory=zircon-catalogue",
                             "User=zircon-catalogue", "ExecReload=/bin/kill -HUP $MAINPID"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}

}  // namespace
}  // namespace zircon::test
