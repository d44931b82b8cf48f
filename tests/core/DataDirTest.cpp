/*
 * Checks how chooseDataDir picks the data folder from arguments, environment and program folder,
 * and how the helpers create and name files in it. The environment lookup and the writability test
 * are passed in as functions built by envOf and writable, so the choice order is tested without
 * touching real folders. The remaining tests use real temporary folders for isWritableDir,
 * ensureDataDir, prepareDataDir and DataPaths.
 */
#include "core/DataDir.h"

#include "core/Error.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zircon {
namespace {

using test::TempDir;

// Variables missing from the map come back as a null QString.
EnvLookup envOf(std::map<std::string, QString> vars)
{
    return [vars = std::move(vars)](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? QString() : it->second;
    };
}

// Returns the same answer for every folder it is asked about.
WritableDirTest writable(bool yes)
{
    return [yes](const QString&) { return yes; };
}

TEST(DataDir, ChoiceOrder)
{
    const QString prog = QStringLiteral("/opt/zircon");
    const auto fullEnv = envOf({{"ZIRCON_DATA_DIR", QStringLiteral("/env/data")},
                                {"XDG_DATA_HOME", QStringLiteral("/xdg")},
                                {"HOME", QStringLiteral("/home/u")}});
    const struct {
        const char* name;
        QStringList args;
        EnvLookup env;
        bool progWritable;
        QString path;
        DataDirSource source;
    } cases[] = {
        {"argument first", {QStringLiteral("--data-dir"), QStringLiteral("/arg/dir")}, fullEnv, true,
         QStringLiteral("/arg/dir"), DataDirSource::Argument},
        {"argument with =", {QStringLiteral("restart"), QStringLiteral("--data-dir=/arg/two/")}, fullEnv, true,
         QStringLiteral("/arg/two"), DataDirSource::Argument},
        {"environment next", {QStringLiteral("loadonly")}, fullEnv, true, QStringLiteral("/env/data"),
         DataDirSource::Environment},
        {"program dir when writable", {}, envOf({{"XDG_DATA_HOME", QStringLiteral("/xdg")}}), true, prog,
         DataDirSource::ProgramDir},
        {"XDG data home", {}, envOf({{"XDG_DATA_HOME", QStringLiteral("/xdg")}, {"HOME", QStringLiteral("/home/u")}}),
         false, QStringLiteral("/xdg/Zircon_5x69"), DataDirSource::UserData},
        {"home fallback", {}, envOf({{"HOME", QStringLiteral("/home/u")}}), false,
         QStringLiteral("/home/u/.local/share/Zircon_5x69"), DataDirSource::UserData},
        {"relative XDG ignored", {}, envOf({{"XDG_DATA_HOME", QStringLiteral("rel")}, {"HOME", QStringLiteral("/h")}}),
         false, QStringLiteral("/h/.local/share/Zircon_5x69"), DataDirSource::UserData},
        {"empty variable is unset", {}, envOf({{"ZIRCON_DATA_DIR", QString()}, {"HOME", QStringLiteral("/h")}}), false,
         QStringLiteral("/h/.local/share/Zircon_5x69"), DataDirSource::UserData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataDirChoice choice = chooseDataDir(c.args, c.env, prog, writable(c.progWritable));
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.source, c.source);
    }
}

TEST(DataDir, InstalledProgramsFolderIsNeverTheDataDirectory)
{
    // <prefix>/bin with <prefix>/share/zircon-5x69: the system's files, even
    // for a user (root) who may write there.
    TempDir dir;
    // The first choice is made before share/zircon-5x69 exists, so the writable bin folder is
    // still used.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("usr/bin"))));
    const auto env = envOf({{"HOME", QStringLiteral("/home/u")}});
    const QString bin = dir.file(QStringLiteral("usr/bin"));
    EXPECT_EQ(chooseDataDir({}, env, bin, writable(true)).source, DataDirSource::ProgramDir);
    // Once a sibling share/zircon-5x69 exists beside bin, the program folder is refused even
    // though it is writable, and the user data folder is chosen.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("usr/share/zircon-5x69"))));
    const DataDirChoice choice = chooseDataDir({}, env, bin, writable(true));
    EXPECT_EQ(choice.source, DataDirSource::UserData);
    EXPECT_EQ(choice.path, QStringLiteral("/home/u/.local/share/Zircon_5x69"));
}

TEST(DataDir, RelativeArgumentIsTakenFromTheCurrentDirectory)
{
    // The program folder is empty and not writable; the relative argument is resolved against the
    // current folder and normalised.
    const DataDirChoice choice =
        chooseDataDir({QStringLiteral("--data-dir"), QStringLiteral("sub/../data")}, envOf({}), {}, writable(false));
    EXPECT_EQ(choice.path, QDir::current().absoluteFilePath(QStringLiteral("data")));
}

TEST(DataDir, OptionWithoutDirectoryFails)
{
    // A missing value, an empty value after "=" and an empty next argument all throw Error.
    for (const QStringList& args : {QStringList{QStringLiteral("--data-dir")}, QStringList{QStringLiteral("--data-dir=")},
                                    QStringList{QStringLiteral("--data-dir"), QString()}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_THROW(chooseDataDir(args, envOf({}), QStringLiteral("/p"), writable(true)), Error);
    }
}

TEST(DataDir, RealWritableTestAndCreation)
{
    TempDir dir;
    EXPECT_TRUE(isWritableDir(dir.path()));
    EXPECT_FALSE(isWritableDir(dir.file(QStringLiteral("missing"))));

    const QString nested = dir.file(QStringLiteral("a/b/Zircon_5x69"));
    // Missing parent folders are created as well, and a second call on an existing folder does not
    // throw.
    ensureDataDir(nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    ensureDataDir(nested);  // an existing directory is fine

    dir.write(QStringLiteral("plain"), "x");
    // A regular file at the path makes ensureDataDir throw.
    EXPECT_THROW(ensureDataDir(dir.file(QStringLiteral("plain"))), Error);
}

TEST(DataDir, PrepareCreatesTheChosenDirectory)
{
    TempDir dir;
    const QString target = dir.file(QStringLiteral("chosen"));
    // Given only the arguments, prepareDataDir returns the chosen path and creates the folder.
    EXPECT_EQ(prepareDataDir({QStringLiteral("--data-dir=") + target}), target);
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(DataDir, FileNames)
{
    // A trailing slash is dropped, and every file name is built from the folder plus the
    // Zircon_5x69 base name. prefetchFile builds Prefetchs/Zircon_5x69_<name>.dfc.
    const DataPaths p(QStringLiteral("/data/z/"));
    EXPECT_EQ(p.dir, QStringLiteral("/data/z"));
    EXPECT_EQ(p.ini, QStringLiteral("/data/z/Zircon_5x69.ini"));
    EXPECT_EQ(p.frm, QStringLiteral("/data/z/Zircon_5x69.frm"));
    EXPECT_EQ(p.archive, QStringLiteral("/data/z/Zircon_5x69.ldr"));
    EXPECT_EQ(p.stakes, QStringLiteral("/data/z/Zircon_5x69.lsk"));
    EXPECT_EQ(p.ratings, QStringLiteral("/data/z/Zircon_5x69.lrt"));
    EXPECT_EQ(p.regulars, QStringLiteral("/data/z/Zircon_5x69.ltb"));
    EXPECT_EQ(p.script, QStringLiteral("/data/z/Zircon_5x69.lss"));
    EXPECT_EQ(p.favourites, QStringLiteral("/data/z/Zircon_5x69.flt"));
    EXPECT_EQ(p.startListCache, QStringLiteral("/data/z/Zircon_5x69.~buff"));
    EXPECT_EQ(p.prefetchDir, QStringLiteral("/data/z/Prefetchs"));
    EXPECT_EQ(p.prefetchFile(QStringLiteral("NUMS")), QStringLiteral("/data/z/Prefetchs/Zircon_5x69_NUMS.dfc"));
}

}  // namespace
}  // namespace zircon
