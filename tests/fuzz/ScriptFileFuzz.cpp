// Script files ("Zircon_5x69.lss", ".lsc") as `zircon-cli script show` and
// the window read them: a file holding a zero byte is refused with a message;
// any other reads, one line per text line, none holding a line break, and
// the lines listed as unsound are exactly those that do not read back as
// written. Writing the lines and reading the file again gives the same
// script, and the file written is the one read with every line ended by
// CR LF (where the code page defines every byte read).
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "core/Error.h"
#include "fuzz/FuzzCheck.h"
#include "scripts/ScriptFile.h"
#include "scripts/ScriptLine.h"

using namespace zircon;

namespace {

const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The bytes with CR LF, lone LF and lone CR all made CR LF, and a last line
// without its end given one.
QByteArray withCrLfEnds(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    return bytes.replace("\n", "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = scratch().filePath(QStringLiteral("read.lsc"));
    writeBytes(path, bytes);
    ScriptFileContent content;
    try {
        content = readScriptFile(path);
    } catch (const Error& e) {
        FUZZ_CHECK(bytes.contains('\0'));
        FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }
    FUZZ_CHECK(!bytes.contains('\0'));
    FUZZ_CHECK(content.lines.size() <= bytes.count('\r') + bytes.count('\n') + 1);
    bool replaced = false;
    size_t next = 0;
    for (int i = 0; i < content.lines.size(); ++i) {
        const QString& line = content.lines[i];
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        replaced = replaced || line.contains(QChar::ReplacementCharacter);
        const bool listed = next < content.unsound.size() && content.unsound[next] == i;
        FUZZ_CHECK(listed == !readsBackAsWritten(line));
        if (listed)
            ++next;
    }
    FUZZ_CHECK(next == content.unsound.size());
    FUZZ_CHECK(unsoundLinesText(path, content.unsound).isEmpty() == content.unsound.empty());

    const QString written = scratch().filePath(QStringLiteral("written.lsc"));
    writeScriptFile(written, content.lines);
    const ScriptFileContent again = readScriptFile(written);
    // A byte the code page leaves undefined reads as U+FFFD, which it
    // cannot write back; such a script is compared line by line no further.
    if (!replaced) {
        FUZZ_CHECK(again.lines == content.lines);
        FUZZ_CHECK(again.unsound == content.unsound);
        FUZZ_CHECK(readBytes(written) == withCrLfEnds(bytes));
    } else {
        FUZZ_CHECK(again.lines.size() == content.lines.size());
    }
    return 0;
}
