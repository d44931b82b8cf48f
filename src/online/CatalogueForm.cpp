/*
 * Builds form fields; every overload ends in the QByteArray one, which copies the name from the C
 * string.
 */
#include "online/CatalogueForm.h"

#include "online/CatalogueReply.h"

namespace zircon {

HttpField formField(const char* name, const QByteArray& value)
{
    return HttpField{QByteArray(name), value};
}

HttpField formField(const char* name, int value)
{
    // Decimal digits with a minus sign when negative, e.g. -5 gives "-5".
    return formField(name, QByteArray::number(value));
}

HttpField textField(const char* name, const QString& value)
{
    return formField(name, value.toUtf8());
}

HttpField escapedField(const char* name, const QString& value)
{
    return formField(name, escapeCatalogueText(value));
}

}  // namespace zircon
