#pragma once

class QString;

// The postal address of a person as documents print it, taken from the
// person's collection address rows (T_SYNALL_COLL, SCO_TYPE 21 to 29), the
// newest first. The texts reach the server only as query parameters. A
// failed request raises EOxalServerError to the caller.

// The newest address row whose further text (SCO_STR2) contains `text`, as
// "street, post code city" untrimmed; "Not Found..." when there is none.
QString Get_Coll_Addr_ByTypeStr(int personId, const QString &text);

// Flags of the list variant.
enum TVellCollAddrFlag {
    CollAddrEmptyWhenNotFound = 1,
};

// Up to five address types separated by "|", tried in order (empty ones
// skipped) until one of the five newest rows of a type, whose SCO_TYPESTR
// contains it, has both a street and a city (one that only repeats the
// street does not count): then "street" CR "post code city". Without such a
// row "Not Found...", or an empty text with CollAddrEmptyWhenNotFound. The
// busy cursor shows meanwhile.
void Get_Coll_Addr_ByTypeStrList(int personId, const QString &typeList, int flags, QString &address);
