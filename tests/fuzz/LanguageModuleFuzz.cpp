// Language modules (".lng", compiled Qt catalogues): a module is refused
// with a reason in Russian, or it is taken and then every message it holds
// is found by Qt's own lookup under its texts and gives the translation its
// record holds; no input crashes the check, the loader or a lookup.
#include <QRegularExpression>

#include "fuzz/FuzzCheck.h"
#include "shell/LanguageModules.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    LanguageModule module;
    QString reason;
    if (!module.loadData(bytes, &reason)) {
        static const QRegularExpression russian(QStringLiteral("[А-Яа-я]{4,}"));
        FUZZ_CHECK(russian.match(reason).hasMatch());
        FUZZ_CHECK(module.isEmpty());
        FUZZ_CHECK(module.translate("Zircon", "О программе", nullptr, -1).isNull());
        return 0;
    }
    std::vector<LanguageModuleMessage> messages;
    FUZZ_CHECK(checkLanguageModule(bytes, &messages).isEmpty());
    FUZZ_CHECK(!module.isEmpty());
    for (const LanguageModuleMessage& m : messages) {
        const QString found =
            module.QTranslator::translate(m.context.constData(), m.source.constData(), m.comment.constData(), -1);
        if (!m.translations.empty() && !m.translations.front().isNull())
            FUZZ_CHECK(found == m.translations.front());
        // The program's own lookup, whatever class asks, and every plural form.
        module.translate("TFormMain", m.source.constData(), nullptr, -1);
        for (int n : {0, 1, 2, 3, 5, 11, 21, 111, 1001})
            module.translate("Zircon", m.source.constData(), m.comment.constData(), n);
    }
    return 0;
}
