/*
 * Builds SQL column lists as text from the field dictionary, from constant base columns or from
 * the caller's IDs. For user-defined fields, sqlRole splits the role text, sqlUserFields walks
 * FieldsM into a list of columns with their IDs and flags, one of the entry builders picks and
 * writes the fields, and sqlJoin puts them together. The walk sets a filter on the shared
 * dictionary and moves its cursor, so it must not run inside another walk of that table. Entries
 * keep dictionary order in the select, declaration and parameter lists alike.
 */
#include "Vell_FieldGroups.h"
#include "Vell_Fields.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QScopeGuard>
#include <QSet>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString sqlLineBreak = u"\r\n"_s;

// A role as the builders take it: the word, and whether a trailing "-"
// asked for bare columns.
struct TSqlRole
{
    QString word;
    bool bare = false;
    bool qualifies() const { return !word.isEmpty() && !bare; }
};

// "CUST-" gives the word CUST with `bare` set: the word still decides the field group, but
// qualifies() is false, so columns are written without the role.
TSqlRole sqlRole(const QString &text)
{
    TSqlRole role{text, false};
    if (role.word.endsWith(u'-')) {
        role.word.chop(1);
        role.bare = true;
    }
    return role;
}

// The IDs of a comma list; an empty list is none.
QSet<int> sqlIdSet(const QString &list)
{
    QSet<int> ids;
    // Parts that are not whole numbers are passed over: "1001, x,1002" gives 1001 and 1002. A list
    // without a single number gives an empty set, which sqlAdmitted takes as no restriction when
    // it is the asked one.
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

// Short lists are no list; a comma left at the end (before blanks and line
// breaks) becomes a blank.
QString sqlEndRule(QString text)
{
    // Anything under three characters, such as a lone separator, counts as empty.
    if (text.size() < 3)
        return {};
    // Walks back over blanks to the last real character and looks at that one only: "A, B, "
    // becomes "A, B  ", and commas further in stay.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c == u',')
            text[i] = u' ';
        break;
    }
    return text;
}

// Joins entries with `separator`, a line break after the entries that
// `breakAfter` names (by running number from 0), then the end rule.
QString sqlJoin(const QStringList &entries, const QString &separator, const std::function<bool(int)> &breakAfter)
{
    QString text;
    for (int i = 0; i < entries.size(); ++i) {
        // The separator follows the last entry too; sqlEndRule blanks that final comma, even when
        // a line break comes after it.
        text += entries[i] + separator;
        if (breakAfter(i))
            text += sqlLineBreak;
    }
    return sqlEndRule(text);
}

QString sqlJoinUserFields(const QStringList &entries)
{
    // Counting from 0, the breaks fall after entries 4, 9 and 14, so each full line holds five
    // columns.
    return sqlJoin(entries, u", "_s, [](int i) { return (i + 1) % 5 == 0; });
}

QString sqlJoinFixed(const QStringList &entries)
{
    // Here the first break comes right after entry 0, then after 5 and 10: one column stands on
    // the first line and five on each full line after it.
    return sqlJoin(entries, u","_s, [](int i) { return i % 5 == 0; });
}

QString sqlQualified(const TSqlRole &role, const QString &column)
{
    // With role CUST, SY_AFM becomes "CUST.SY_AFM CUST__SY_AFM"; the alias keeps the same column
    // of two roles apart in one result.
    return role.qualifies() ? role.word + u'.' + column + u' ' + role.word + u"__"_s + column : column;
}

// One user-defined column of the dictionary as the builders walk it.
struct TSqlField
{
    QString column;
    int id = 0;
    bool used = false;
    bool visible = false;
};

// The dictionary rows of `table` that are user-defined fields, in
// dictionary order. The dictionary is filtered while it is walked and
// unfiltered again however the walk ends.
QList<TSqlField> sqlUserFields(const QString &table, const QString &role, bool actionRoles)
{
    QList<TSqlField> fields;
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->FieldsM->isActive())
        return fields;
    TOxalDataSet &dictionary = *form->FieldsM;
    // Set up before the filter, so the dictionary is released even when a field access in the walk
    // throws; a filter left on would hide rows from the next user of the table.
    const auto unfilter = qScopeGuard([&dictionary] {
        dictionary.setFiltered(false);
        dictionary.setFilter({});
    });
    dictionary.setFilter([table](const TOxalDataSet &rows) {
        // Bit 2 of FID_ATTR picks out the user-defined fields; the other bits may be set or not.
        // The table name is compared without regard to case.
        return rows.fieldByName(u"FID_TABLE"_s).asString().compare(table, Qt::CaseInsensitive) == 0 &&
               (rows.fieldByName(u"FID_ATTR"_s).asInteger() & 2) != 0;
    });
    dictionary.setFiltered(true);
    for (dictionary.first(); !dictionary.eof(); dictionary.next()) {
        TSqlField field;
        field.column = dictionary.fieldByName(u"FID_NAME"_s).asString().toUpper();
        // The ID depends on the role as well as the name: SY_USRNUM3 is 1203 for CUST and 2203 for
        // ANTI, so the flags read next belong to that role's group.
        field.id = Vell_UsrFieldIdOfColumn(field.column, role, actionRoles);
        Vell_UsrFieldUsedVisible(field.id, field.used, field.visible);
        fields.append(field);
    }
    return fields;
}

bool sqlAdmitted(const TSqlField &field, const QSet<int> &asked, const QSet<int> &needed)
{
    // `needed` matters only beside a non-empty `asked`, since an empty `asked` already lets
    // everything through.
    return asked.isEmpty() || asked.contains(field.id) || needed.contains(field.id);
}

QString sqlDeclType(int id)
{
    static const QStringList types = {u"varchar(80)"_s, u"varchar(1)"_s, u"emoney_type"_s, u"integer"_s, u"date"_s};
    // The type's hundreds digit is the index: 1203 gives 2, emoney_type. value() returns an empty
    // text for an index past the list instead of failing.
    return types.value(Vell_UsrFieldType(id) / 100);
}

QString sqlTypedNull(const TSqlField &field)
{
    // The group is dropped, so 21203 and 22203 both give 203 and the same money cast. Types other
    // than number and date get a plain null.
    const int typeAndNumber = field.id % 1000;
    if (typeAndNumber >= 201 && typeAndNumber <= 299)
        return u"cast(null as EMONEY_TYPE) "_s + field.column;
    // The action tables keep their date fields as timestamps, and a union
    // does not take a date beside a timestamp.
    if (typeAndNumber >= 401 && typeAndNumber <= 499)
        return u"cast(null as TIMESTAMP) "_s + field.column;
    return u"null "_s + field.column;
}

// The three action tables line up: a field the role's table does not use is
// a typed null when the common action group uses it.
QStringList sqlActionEntries(const QList<TSqlField> &fields, const TSqlRole &role, const QSet<int> &asked,
                             QStringList *names)
{
    QStringList entries;
    for (const TSqlField &field : fields) {
        if (!sqlAdmitted(field, asked, {}))
            continue;
        // The table's own use comes first; `names` takes these real columns only, so it can be
        // shorter than the list of entries.
        if (field.used && field.visible) {
            entries.append(field.column);
            if (names)
                names->append(field.column);
            continue;
        }
        // Without a role, an EN_ column already has its ID in group 20000, and asking the common
        // group would repeat the same question.
        if (role.word.isEmpty())
            continue;
        bool commonUsed = false, commonVisible = false;
        // Same type and number in the common group: an unused 21203 is checked as 20203, and if
        // that is in use and visible, "cast(null as EMONEY_TYPE) EN_USRNUM3" takes the column's
        // place.
        Vell_UsrFieldUsedVisible(20000 + field.id % 1000, commonUsed, commonVisible);
        if (commonUsed && commonVisible)
            entries.append(sqlTypedNull(field));
    }
    return entries;
}

// Every admitted field in use and visible, written by `entry`.
QStringList sqlPlainEntries(const QList<TSqlField> &fields, const QString &asked, const QString &needed,
                            const std::function<QString(const TSqlField &)> &entry)
{
    const QSet<int> askedIds = sqlIdSet(asked), neededIds = sqlIdSet(needed);
    QStringList entries;
    for (const TSqlField &field : fields) {
        // Being asked for is not enough: a field named in either list is still left out when it is
        // not in use or not visible.
        if (sqlAdmitted(field, askedIds, neededIds) && field.used && field.visible)
            entries.append(entry(field));
    }
    return entries;
}

int sqlDigitsOf(const QString &column)
{
    QString digits;
    // Digits are gathered from the whole name, not just its end, so a digit in a prefix would
    // become part of the number. A name without digits gives 0.
    for (const QChar c : column) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits.toInt();
}

int sqlTypeOfMarker(const QString &column)
{
    // The leading underscore matters: the search copy SY_UUSRSTR5 does not contain "_USRSTR", so
    // it has no type and gets ID 0.
    static const std::pair<QString, int> markers[] = {
        {u"_USRSTR"_s, 0}, {u"_USRBOOL"_s, 100}, {u"_USRNUM"_s, 200}, {u"_USRCAT"_s, 300}, {u"_USRDATE"_s, 400}};
    for (const auto &[marker, type] : markers) {
        if (column.contains(marker))
            return type;
    }
    return -1;
}

int sqlGroupOfColumn(const QString &column, const QString &role, bool actionRoles)
{
    // A known role outranks the prefix. CASE is not in the role table, so its columns reach group
    // 10000 through YP_. An SY_ column without a known role gets group 0, as only the role can
    // tell whose person it is.
    if (const TVell_FieldRole *known = Vell_FieldRoleOf(role, true); known && (actionRoles || !known->actionRole))
        return known->sqlGroup;
    if (actionRoles && column.startsWith(u"EN_"))
        return 20000;
    if (column.startsWith(u"YP_"))
        return 10000;
    if (column.startsWith(u"USR_"))
        return 11000;
    return 0;
}

} // namespace

int Vell_UsrFieldIdOfColumn(const QString &column, const QString &role, bool actionRoles)
{
    const QString name = column.toUpper();
    const int type = sqlTypeOfMarker(name);
    if (type < 0)
        return 0;
    // YP_USRDATE4 gives 10000 + 400 + 4 = 10404, the reverse of what Vell_UsrFieldName does.
    return sqlGroupOfColumn(name, role, actionRoles) + type + sqlDigitsOf(name);
}

QString Vell_MakeFieldsSQL(const QString &table, const QString &roleText, QStringList *names, const QString &asked,
                           const QString &needed)
{
    // Cleared before anything else, so old names do not survive an empty result; for tables other
    // than T_YPENERG the list stays empty.
    if (names)
        names->clear();
    const TSqlRole role = sqlRole(roleText);
    const QList<TSqlField> fields = sqlUserFields(table, role.word, true);
    if (table.compare(u"T_YPENERG"_s, Qt::CaseInsensitive) == 0)
        return sqlJoinUserFields(sqlActionEntries(fields, role, sqlIdSet(asked), names));
    return sqlJoinUserFields(
        sqlPlainEntries(fields, asked, needed, [&role](const TSqlField &f) { return sqlQualified(role, f.column); }));
}

QString Vell_MakeFieldsDeclSQL(const QString &table, const QString &roleText, const QString &asked,
                               const QString &needed)
{
    const TSqlRole role = sqlRole(roleText);
    return sqlJoinUserFields(sqlPlainEntries(sqlUserFields(table, role.word, false), asked, needed,
                                             [&role](const TSqlField &f) {
                                                 const QString name = role.qualifies()
                                                                          ? role.word + u"__"_s + f.column
                                                                          : f.column;
                                                 // For CUST this gives, say, "CUST__SY_USRSTR2
                                                 // varchar(80)", the same name the select list uses
                                                 // as its alias.
                                                 return name + u' ' + sqlDeclType(f.id);
                                             }));
}

QString Vell_MakeFieldsParamSQL(const QString &table, const QString &roleText, const QString &asked,
                                const QString &needed)
{
    const TSqlRole role = sqlRole(roleText);
    return sqlJoinUserFields(sqlPlainEntries(sqlUserFields(table, role.word, false), asked, needed,
                                             [&role](const TSqlField &f) {
                                                 // The same name as in the declaration list with a
                                                 // colon in front, as in ":CUST__SY_USRSTR2"; change
                                                 // the name form in both places together.
                                                 return u':' + (role.qualifies() ? role.word + u"__"_s + f.column
                                                                                 : f.column);
                                             }));
}

QString Vell_MakeBaseFieldsSQL(const QString &table, const QString &roleText)
{
    static const QStringList personColumns = {
        u"SY_ID"_s,       u"SY_LNAME"_s,   u"SY_FNAME"_s,    u"SY_PNAME"_s,       u"SY_MNAME"_s,     u"SY_HNAME"_s,
        u"SY_GENOS"_s,    u"SY_SEX"_s,     u"SY_EPAGID"_s,   u"SY_EPAGLEKT"_s,    u"SY_DOY"_s,       u"SY_AFM"_s,
        u"SY_TAYT"_s,     u"SY_IDENT_ISSUE"_s, u"SY_ADDR1"_s, u"SY_ADDR2"_s,      u"SY_CITY1"_s,     u"SY_CITY2"_s,
        u"SY_ZIP1"_s,     u"SY_ZIP2"_s,    u"SY_COUNTRY"_s,  u"SY_TEL1"_s,        u"SY_TEL2"_s,      u"SY_MOBILE"_s,
        u"SY_FAX"_s,      u"SY_EMAIL"_s,   u"SY_CONTACT"_s,  u"SY_POST"_s,        u"SY_POST_ZIP"_s,  u"SY_POST_ON"_s,
        u"SY_LGACC"_s,    u"SY_LOGIST"_s,  u"SY_SERIALID"_s, u"SY_COMPTYPEID"_s,  u"SY_ISFP"_s,      u"SY_DEPT"_s,
        u"SY_KIND"_s};
    static const QStringList caseColumns = {
        u"YP_ID"_s,      u"YP_CUST"_s,     u"YP_ANTI"_s,     u"YP_THEMA"_s,    u"YP_CATEG"_s,    u"YP_BEGDATE"_s,
        u"YP_ENDDATE"_s, u"YP_ADIK"_s,     u"YP_EDIK"_s,     u"YP_STATUS"_s,   u"YP_ARC1"_s,     u"YP_ARC2"_s,
        u"YP_CUSTST"_s,  u"YP_USER_INS"_s, u"YP_USER_UPD"_s, u"YP_WHEN_INS"_s, u"YP_WHEN_UPD"_s, u"YP_PRIVATE"_s,
        u"YP_PLACE"_s,   u"YP_MAINYP"_s,   u"YP_DIKAST"_s,   u"YP_USER"_s};
    const TSqlRole role = sqlRole(roleText);
    const QString name = table.toUpper();
    const bool persons = name == u"T_SYNALL";
    // An unknown table gives an empty list, not an error.
    if (!persons && name != u"T_YPOTHES")
        return {};
    QStringList entries;
    for (const QString &column : persons ? personColumns : caseColumns)
        entries.append(sqlQualified(role, column));
    const QString text = sqlJoinFixed(entries);
    // Put in front after the end rule has run, so its own comma stays and parts it from SY_ID.
    return persons && !text.isEmpty() ? u"SY_LNAME||' '||SY_FNAME SY_NAME,"_s + text : text;
}

QString Vell_MakeFieldListSQLByIds(const QString &ids, bool qualify)
{
    constexpr int MaxIds = 80;
    const bool mayReadOrigins = Perm_QueryLevel(100003) == 10;
    QStringList entries;
    // The cut comes before any check, and the split keeps empty parts, so blanks, bad numbers and
    // refused IDs all use up places among the 80.
    for (const QString &part : ids.split(u',').mid(0, MaxIds)) {
        const int id = part.trimmed().toInt();
        // The originator's and referrer's values and persons are the same
        // fields in every person group: one right guards them all.
        const int special = id >= 1000 && id <= 8999 ? id % 1000 : id;
        // 2998 is reduced to 998 and falls under the right, while 10978 lies outside the person
        // groups and is compared whole. Text that is no number reads as 0 and is dropped here too.
        if (id <= 0 || (special >= 996 && special <= 999 && !mayReadOrigins))
            continue;
        const QString column = Vell_SpecialFieldColumn(id);
        if (column.isEmpty())
            continue;
        QString role;
        if (qualify && id >= 1001 && id <= 1999)
            role = u"CUST"_s;
        else if (qualify && id >= 2001 && id <= 2999)
            role = u"ANTI"_s;
        else if (qualify && id >= 8001 && id <= 8999)
            role = u"THRANTI"_s;
        // Only groups 1000, 2000 and 8000 get a role; plain IDs such as 999 and the other groups
        // are written bare even with `qualify`. The names added below for 999 and 998 need the
        // query to join persons as CUSTORIG and CUSTARM1.
        entries.append(sqlQualified(TSqlRole{role, false}, column));
        // The plain originator and referrer come with their names; the
        // customer's own fields (1998, 1999) are the customer's columns alone.
        if (id == 999)
            entries.append(u"CUSTORIG.SY_LNAME||' '||CUSTORIG.SY_FNAME CUST__ORIGIN_NAME"_s);
        else if (id == 998)
            entries.append(u"CUSTARM1.SY_LNAME||' '||CUSTARM1.SY_FNAME CUST__ARM1_NAME"_s);
    }
    // A name added beside 999 or 998 is an entry of its own and counts towards the line breaks.
    return sqlJoinFixed(entries);
}
