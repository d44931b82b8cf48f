#pragma once
// The fields of a form posted to the catalogue, as both clients (scripts and
// systems) write them: numbers in decimal, identity words as UTF-8, the
// user's texts escaped as the catalogue keeps them.
#include <QByteArray>
#include <QString>

#include "core/HttpClient.h"

namespace zircon {

HttpField formField(const char* name, const QByteArray& value);
HttpField formField(const char* name, int value);
// The text as UTF-8, unescaped: identity words and addresses.
HttpField textField(const char* name, const QString& value);
// The text escaped by escapeCatalogueText: titles, names, descriptions, lists.
HttpField escapedField(const char* name, const QString& value);

}  // namespace zircon
