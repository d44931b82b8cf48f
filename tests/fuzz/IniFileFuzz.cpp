// Ini files (the settings and the form state): reading never fails, the
// file written for what was read is read back to the same file, and every
// number read with a range lies in it.
#include <cmath>

#include "core/IniFile.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile ini = IniFile::parse(fuzz::bytesOf(data, size));
    const QByteArray written = ini.serialize();
    FUZZ_CHECK(IniFile::parse(written).serialize() == written);

    for (const QString& section : ini.sectionNames()) {
        FUZZ_CHECK(ini.hasSection(section));
        for (const QString& key : ini.keys(section)) {
            FUZZ_CHECK(ini.hasKey(section, key));
            FUZZ_CHECK(ini.value(section, key).has_value());
            const int bounded = ini.readInt(section, key, 5, -3, 70);
            FUZZ_CHECK(bounded >= -3 && bounded <= 70);
            FUZZ_CHECK(std::isfinite(ini.readDouble(section, key, 0.5)));
            ini.readBool(section, key, false);
        }
    }

    // A value written reads back as written.
    IniFile edited = ini;
    const double number = ini.readDouble(u"NUMBERS", u"Value", 0.25);
    edited.writeDouble(u"NUMBERS", u"Value", number);
    FUZZ_CHECK(edited.readDouble(u"NUMBERS", u"Value", 0.0) == number);
    return 0;
}
