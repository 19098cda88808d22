#pragma once

#include <QString>

// Whom a composed document goes to by registered mail, read from its stored
// values in either layout: the earlier composer's lines of person 1
// ("1<@||@>FULLNAME1<@||@>", "1<@||@>COLL_ADDRESS<@||@>") first, then for
// what is still empty the current layout's lines of the first opponent
// (the name in the genitive; street, post code and town joined by blanks).
// Each value is at most 255 characters; the place is what follows the
// address's last comma and its blank, or the whole address without one.
struct TEltaRecipient
{
    QString Name;
    QString Address;
    QString Place;
};

TEltaRecipient Elta_RecipientOf(const QString &storedValues);
