#include "systems/SystemRecord.h"

#include "core/Error.h"
#include "core/Tr.h"
#include "systems/SystemLines.h"

namespace zircon {

SystemCheck checkSystem(const SystemRecord& r)
{
    if (r.title.trimmed().isEmpty())
        return {SystemField::Title, tr("Название системы должно быть указано обязательно!")};
    if (r.nums < kSystemMinNumbers || r.nums > kSystemMaxNumbers)
        return {SystemField::Nums, tr("Указано недопустмое количество используемых чисел!")};
    if (r.block < 0 || r.block > kSystemMaxBlock)
        return {SystemField::Block, tr("Указан недопустмый размер блока!")};
    if (r.author.trimmed().isEmpty())
        return {SystemField::Author, tr("Имя автора должно быть указано обязательно!")};
    if (r.description.trimmed().isEmpty())
        return {SystemField::Description, tr("Описание системы должно быть указано обязательно!")};
    if (r.combinations.join(QString()).trimmed().isEmpty())
        return {SystemField::List, tr("Содержимое системы должно быть указано обязательно!")};
    // Every index must name one of the N numbers, and the count must be the
    // list's own, or system play would wheel numbers never chosen.
    try {
        validatedSystemLines(r.combinations, r.nums, r.csize);
    } catch (const Error& e) {
        return {SystemField::List, e.text()};
    }
    return {};
}

}  // namespace zircon
