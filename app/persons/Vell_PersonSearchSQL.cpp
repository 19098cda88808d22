/*
 * Turns one search request into the pieces of a Firebird SELECT on T_SYNALL. build() works out the
 * search mode from the list code or, in name mode, from the way the typed text begins; it then
 * adds the mode's conditions, the kind condition and, when access levels are in force, a join to
 * the allowed IDs. That order matters, because the restriction reads the any-kind flag and repeats
 * the conditions gathered before it. The conditions stay a bare list until one of the two
 * statement functions makes the WHERE clause.
 */
#include "Vell_PersonSearchSQL.h"

#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_LangLib.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlDateCondition.h>
#include <OxalStrHlder.h>
#include <Vell_ApplInfo.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int SearchCustomers = 1;
constexpr int SearchOpponents = 2;
constexpr int SearchContacts = 1024;
constexpr int SearchUserTextFirst = 1;
constexpr int SearchUserTextLast = 99;
constexpr int SearchUserNumberFirst = 201;
constexpr int SearchUserNumberLast = 299;
// Bit 4 admits the persons the user inserted, bit 8 the public ones. A plain "&" with this mask
// asks for either of them, so telling them apart needs a further test.
constexpr int SearchOwnRecords = 4 | 8;

// The mode the typed text selects, with the value it searches.
struct TSearchMode
{
    int by = PersonSearchName;
    QString value;
    int number = 0;
    // When set, `number` is a person ID, and `by` and `value` are not read.
    bool byID = false;
};

TSearchMode searchText(int by, const QString &value)
{
    return {by, value, 0, false};
}

TSearchMode searchNumber(int by, int number)
{
    return {by, QString(), number, false};
}

QString pattern(const QString &value)
{
    return Oxal_LikePattern(value);
}

QString patternUpper(const QString &value)
{
    return Oxal_LikePatternUpper(value);
}

// The serial number of "=7" or "+7"; 0 for what is no number.
int searchNumberAfterSign(const QString &trimmed)
{
    // The sign is cut off and the rest trimmed, so "= 7" also gives 7.
    qint32 number = 0;
    return Oxal_TryStrToInt(trimmed.mid(1).trimmed(), number) ? number : 0;
}

// The first item: an ID, a serial number, a Greek prefix or the name.
TSearchMode searchModeOfFirstItem(const TVell_PersonSearchAsk &ask)
{
    const QString trimmed = ask.Typed.trimmed();
    const QString upper = Uni_UpperCase(trimmed);
    qint32 id = 0;
    // A whole number is taken as a person ID, and zero or a negative one becomes ID 1. With
    // UseSpecialAA a leading plus is kept out of this branch, so that "+7" reaches the serial
    // search below and not ID 7.
    if (Oxal_TryStrToInt(trimmed, id) && (!ask.UseSpecialAA || !trimmed.startsWith(u'+')))
        return {PersonSearchName, QString(), id > 0 ? id : 1, true};
    if (upper.startsWith(u'=') || upper.startsWith(u'+'))
        return searchNumber(PersonSearchSerial, searchNumberAfterSign(trimmed));
    // This prefix has four characters and those in the table three, hence mid(4) here and mid(3)
    // there. Prefixes are compared in the upper-case form, but the value is cut from the text as
    // typed: "[Τ]2101" searches the phones for "2101".
    if (upper.startsWith(u"[ΤΤ]"_s))
        return searchText(PersonSearchCollectionPhones, trimmed.mid(4));
    static const std::pair<const char16_t *, int> prefixes[] = {
        {u"[Τ]", PersonSearchPhones},  {u"[Φ]", PersonSearchFax},     {u"[Μ]", PersonSearchMobile},
        {u"[Δ]", PersonSearchIdentity}, {u"[Α]", PersonSearchTaxNumber}, {u"[Ε]", PersonSearchContact},
        {u"[Κ]", PersonSearchPostCode}, {u"[Ι]", PersonSearchAddress}, {u"[Ν]", PersonSearchNameOrContact}};
    for (const auto &[prefix, by] : prefixes)
        if (upper.startsWith(QString::fromUtf16(prefix)))
            return searchText(by, trimmed.mid(3));
    return searchText(PersonSearchName, upper);
}

TSearchMode searchMode(const TVell_PersonSearchAsk &ask)
{
    // Only the name entry of the list interprets signs and prefixes; under the other entries the
    // whole text is the value.
    if (ask.SearchBy == PersonSearchName)
        return searchModeOfFirstItem(ask);
    const QString upper = Uni_UpperCase(ask.Typed.trimmed());
    if (ask.SearchBy == PersonSearchSerial) {
        qint32 number = 0;
        // A text that is no number searches for serial number 0.
        return searchNumber(PersonSearchSerial, Oxal_TryStrToInt(upper, number) ? number : 0);
    }
    return searchText(ask.SearchBy, upper);
}

// Builds the lines of one search: each condition line goes to the main
// WHERE on T_SYNALL and, qualified by UnionQ, to the copy that the
// restriction's own-records parts repeat.
class TSearchBuilder
{
public:
    explicit TSearchBuilder(const TVell_PersonSearchAsk &ask) : m_ask(ask) {}

    TVell_PersonSearchParts build();

private:
    void addCriterio(const QString &line);
    void addSelect();
    // False means that no search can be made; build() then skips the kind and the restriction.
    bool addModeLines(const TSearchMode &mode);
    bool addUserFieldLine(const QString &value);
    void addKindLine();
    void addRestriction();
    QStringList casesPart(int personKind) const;
    QStringList contactsPart(int level) const;
    QStringList ownRecordsPart(int level, const QString &kindLine) const;
    QStringList restPart() const;
    void joinAllowed(const QList<QStringList> &members);

    // Held by reference, so the request must outlive the builder.
    const TVell_PersonSearchAsk &m_ask;
    TVell_PersonSearchParts m_parts;
    // The UnionQ version of the conditions, from which ownRecordsPart() starts.
    QStringList m_plusWhere;
    // The UnionQ version of the phone table's join; empty in the other modes.
    QString m_plusJoin;
    // Set by addKindLine() for a search over several kinds and read by addRestriction(), so the
    // two must run in that order.
    bool m_anyKind = false;
};

// "###" marks the place of the table name: "(###SY_ID>0)" becomes "(T_SYNALL.SY_ID>0)" in the main
// query and "(UnionQ.SY_ID>0)" in the copy. A column without the mark is written the same in both.
void TSearchBuilder::addCriterio(const QString &line)
{
    m_parts.Where.append(QString(line).replace(u"###"_s, u"T_SYNALL."_s));
    m_plusWhere.append(QString(line).replace(u"###"_s, u"UnionQ."_s));
}

void TSearchBuilder::addSelect()
{
    QString first = u"select first %1 "_s.arg(PersonSearchRowLimit);
    // The bit test holds for masks as well as for kind 2 itself: 1275 and 65535 both contain 2, so
    // the lists of all persons get these columns too.
    if (m_ask.WhatKind & SearchOpponents)
        first += u"case when (select count(CS_ID) from t_coll_same where CS_SYNALL_TO=SY_ID)>0 then 2 else 0 end "
                 "SY_IS_TARGET,case when Sy_SysxID_Coll=0 then 0 else 1 end SY_IS_SOURCE,Sy_SysxID_Coll,"_s;
    // Statement() joins the entries with line breaks only, so the entries that continue the column
    // list bring their own leading comma.
    m_parts.Select = {first + u"SY_ID,SY_ISFP,SY_LNAME||' '||SY_FNAME SY_Name,SY_PNAME,SY_MNAME,SY_KIND,Sy_addr1,"
                              "Sy_Addr2,Sy_City1,Sy_City2,Sy_EpagLekt"_s,
                      u",SY_AFM,SY_TAYT,SY_TEL1,SY_TEL2,SY_MOBILE,SY_FAX,SY_CONTACT, SY_LgACC,Sy_SERIALID"_s,
                      u",SY_DEBITWAY"_s, u"from T_SYNALL "_s};
}

bool TSearchBuilder::addModeLines(const TSearchMode &mode)
{
    // The kind line and the restriction are still added after this, so an ID belonging to a person
    // of another kind finds nothing.
    if (mode.byID) {
        addCriterio(u"SY_ID>0"_s);
        addCriterio(u"(###sy_id=%1)"_s.arg(mode.number));
        return true;
    }
    // Both forms are prepared here; each mode takes the upper-case one or the one as typed,
    // according to the column it compares with.
    const QString p = pattern(mode.value);
    const QString u = patternUpper(mode.value);
    addCriterio(u"(###SY_ID>0)"_s);
    switch (mode.by) {
    case PersonSearchName: addCriterio(u"(###SY_SNAME like '%1')"_s.arg(u)); break;
    case PersonSearchPhones:
        addCriterio(u"((###SY_TEL1 like '%1') or (###SY_TEL2 like '%1') or (###SY_FAX like '%1') or "
                    "(###SY_MOBILE like '%1'))"_s.arg(p));
        break;
    case PersonSearchFax: addCriterio(u"(###SY_FAX like '%1')"_s.arg(p)); break;
    case PersonSearchMobile: addCriterio(u"(###SY_MOBILE like '%1')"_s.arg(p)); break;
    case PersonSearchIdentity: addCriterio(u"(###SY_TAYT like '%1')"_s.arg(p)); break;
    case PersonSearchTaxNumber: addCriterio(u"(###SY_AFM like '%1')"_s.arg(p)); break;
    case PersonSearchContact: addCriterio(u"(SY_UCONTACT like '%1')"_s.arg(u)); break;
    case PersonSearchPostCode: addCriterio(u"((###SY_ZIP1 like '%1') or (###SY_ZIP2 like '%1'))"_s.arg(u)); break;
    case PersonSearchAddress:
        addCriterio(u"((FKESH_ANSI_GR_UPPERCASE(###SY_ADDR1) like '%1') or (FKESH_ANSI_GR_UPPERCASE(###SY_ADDR2) "
                    "like '%1')  or (FKESH_ANSI_GR_UPPERCASE(###SY_CITY1) like '%1') or "
                    "(FKESH_ANSI_GR_UPPERCASE(###SY_CITY2) like '%1'))"_s.arg(u));
        break;
    case PersonSearchNameOrContact:
        addCriterio(u"((###SY_SNAME like '%1') or (###SY_UCONTACT like '%1'))"_s.arg(u));
        break;
    case PersonSearchSerial: addCriterio(u"(SY_SERIALID = %1)"_s.arg(mode.number)); break;
    case PersonSearchCollectionPhones:
        // The CTE_TEL condition goes to the main query and to the copy, so each needs the join
        // under its own table name. A person with several matching numbers can come up more than
        // once in Statement(), while SetStatement() asks for distinct IDs.
        m_parts.Join.append(u"join T_COLL_TELS on CTE_SYNALL=T_SYNALL.SY_ID"_s);
        m_plusJoin = u"join T_COLL_TELS on CTE_SYNALL=UnionQ.SY_ID"_s;
        addCriterio(u"(CTE_TEL like '%1')"_s.arg(u));
        break;
    default: return addUserFieldLine(mode.value);
    }
    return true;
}

// A text field's search column, or a number field's value with two
// decimals; a number field with a text that is no number stops the search.
bool TSearchBuilder::addUserFieldLine(const QString &value)
{
    // With base 1000, field ID 1005 is text field 5 and reads SY_UUSRSTR5, while 1203 gives 203, a
    // number field, and reads SY_USRNUM3. Numbers outside both ranges stop the search.
    const int field = m_ask.SearchBy - m_ask.UserFieldBase;
    if (field >= SearchUserTextFirst && field <= SearchUserTextLast) {
        addCriterio(u"(SY_UUSRSTR%1 like '%2')"_s.arg(field).arg(patternUpper(value)));
        return true;
    }
    if (field < SearchUserNumberFirst || field > SearchUserNumberLast)
        return false;
    bool ok = false;
    // A decimal comma is accepted, so "3,5" is read as 3.5. "1.234,5" ends up with two points and
    // is refused, as is an empty text.
    const double number = QString(value).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok) {
        m_parts.ConvertError = u"'%1' is not a valid floating point value"_s.arg(value);
        return false;
    }
    addCriterio(u"(SY_USRNUM%1 like '%2')"_s.arg(field - 200).arg(Oxal_FloatToSQLStrDec(2, diFirebird, number)));
    return true;
}

void TSearchBuilder::addKindLine()
{
    const int kind = m_ask.WhatKind;
    switch (kind) {
    case SearchCustomers:
    case SearchOpponents:
    case SearchContacts: addCriterio(u"(###SY_KIND = %1) "_s.arg(kind)); break;
    case 8:
    case 16:
    case 32:
    case 64:
    case 128: addCriterio(u"(SY_KIND = %1) "_s.arg(kind)); break;
    case PersonSearchAnyKind: m_anyKind = true; break;
    // Any other value is a set of kind bits: 1275 = 1024 + 128 + 64 + 32 + 16 + 8 + 2 + 1 takes
    // the persons of those kinds, and 0 matches nobody. The line stays out of the UnionQ copy,
    // where addRestriction() gives each own-records part a kind of its own.
    default:
        m_parts.Where.append(u"(bin_and(SY_KIND, %1)>0) "_s.arg(kind));
        m_anyKind = true;
        break;
    }
}

// Joins t_crossyp to itself on cry_yp: a person of the asked kind is allowed when the user stands
// under the same cry_yp with kind 512. Several shared ones would repeat the person, hence the
// distinct.
QStringList TSearchBuilder::casesPart(int personKind) const
{
    return {u"select distinct custanti.cry_person PLUS_ID from t_crossyp custanti "_s,
            u"join t_crossyp users on users.cry_yp=custanti.cry_yp"_s,
            u"where (users.cry_kind=512)"_s,
            u"and (custanti.cry_kind=%1) and (users.cry_person=%2)"_s.arg(personKind).arg(m_ask.Access.UserID)};
}

// Goes from the contact (sycr_slave) to the person it belongs to (sycr_master), and from there to
// a cry_yp shared with the user. The low two bits of the level choose the kind of that person: 1,
// 2, or both for 3.
QStringList TSearchBuilder::contactsPart(int level) const
{
    QStringList where = {u"(users.cry_kind=512)"_s, u"(users.cry_person=%1)"_s.arg(m_ask.Access.UserID)};
    switch (level & 3) {
    case 1: where.append(u"custanti.cry_kind=1"_s); break;
    case 2: where.append(u"custanti.cry_kind=2"_s); break;
    case 3: where.append(u"custanti.cry_kind in (1,2)"_s); break;
    default: break;
    }
    Oxal_MakeItWhereSQL(where);
    return QStringList{u"select distinct sycr_slave Plus_ID from t_synall_cross "_s,
                       u"join T_CROSSYP custanti on sycr_master=custanti.cry_person"_s,
                       u"join t_crossyp users on users.cry_yp = custanti.cry_yp"_s}
        + where;
}

// The persons the user inserted or that are public, among those the search
// finds: its conditions are repeated so that the union stays small. The ID
// is named PLUS_ID like the other members, whichever comes first.
QStringList TSearchBuilder::ownRecordsPart(int level, const QString &kindLine) const
{
    QStringList where = m_plusWhere;
    if (!kindLine.isEmpty())
        where.append(kindLine);
    const int user = m_ask.Access.UserID;
    // Both bits are tested first, since the test for 8 alone would also hold for 12. The last
    // branch stands for bit 4 and relies on the callers, which come here only when at least one of
    // the two bits is set.
    if ((level & SearchOwnRecords) == SearchOwnRecords)
        where.append(u"((UnionQ.SY_PRIVATE='+') or (UnionQ.SY_USER_INS=%1))"_s.arg(user));
    else if (level & 8)
        where.append(u"(UnionQ.SY_PRIVATE='+')"_s);
    else
        where.append(u"(UnionQ.SY_USER_INS=%1)"_s.arg(user));
    Oxal_MakeItWhereSQL(where);
    QStringList part = {u"select unionQ.sy_id PLUS_ID from T_SYNALL UnionQ"_s};
    if (!m_plusJoin.isEmpty())
        part.append(m_plusJoin);
    return part + where;
}

// The kinds without a level pass whole.
QStringList TSearchBuilder::restPart() const
{
    // Level 0 means unrestricted, so such a kind joins the five that have no level. Customers 0,
    // Opponents 1 and Contacts 0 give "8,16,32,64,128,1,1024".
    QString kinds = u"8,16,32,64,128"_s;
    if (m_ask.Access.Customers == 0)
        kinds += u",1"_s;
    if (m_ask.Access.Opponents == 0)
        kinds += u",2"_s;
    if (m_ask.Access.Contacts == 0)
        kinds += u",1024"_s;
    return {u"select SY_ID PLUS_ID from T_SYNALL REST where (REST.SY_ID>0)"_s,
            u"and REST.SY_KIND in (%1)"_s.arg(kinds)};
}

// A level that allows no part at all allows no person.
void TSearchBuilder::joinAllowed(const QList<QStringList> &members)
{
    QStringList lines = {u"join ("_s};
    // Kind 1 with level 2, for example, yields no member. The negative IDs selected here never
    // meet the SY_ID>0 of the main query, so the join leaves no row.
    if (members.isEmpty())
        lines.append(u"select SY_ID PLUS_ID from T_SYNALL NONEQ where (NONEQ.SY_ID<0)"_s);
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            lines.append(u"union"_s);
        // A plain union removes duplicates, so a person allowed by several parts is joined once
        // and does not repeat in the result.
        lines.append(members.at(i));
    }
    lines.append(u") PlusQ"_s);
    lines.append(u"on PlusQ.PLUS_ID=sy_id"_s);
    m_parts.Join.append(lines);
}

void TSearchBuilder::addRestriction()
{
    const TVell_PersonAccess &access = m_ask.Access;
    if (!access.InForce)
        return;
    QList<QStringList> members;
    const int kind = m_ask.WhatKind;
    if (kind == SearchCustomers || kind == SearchOpponents) {
        const int level = kind == SearchCustomers ? access.Customers : access.Opponents;
        // Stored before the test for 0, so the caller sees the level even when no join is added.
        m_parts.Synall_restrict = level;
        if (level == 0)
            return;
        // The kind's number is also its bit in the level: customers need bit 1 and opponents bit 2
        // to reach persons through shared cases.
        if (level & kind)
            members.append(casesPart(kind));
        if (level & SearchOwnRecords)
            members.append(ownRecordsPart(level, QString()));
    } else if (kind == SearchContacts) {
        m_parts.Synall_restrict = access.Contacts;
        if (access.Contacts == 0)
            return;
        members.append(contactsPart(access.Contacts));
        if (access.Contacts & SearchOwnRecords)
            members.append(ownRecordsPart(access.Contacts, QString()));
    } else if (m_anyKind) {
        if (access.Customers == 0 && access.Opponents == 0 && access.Contacts == 0)
            return;
        // The copied conditions carry no kind in this search, so each own-records part gets the
        // line of the kind whose level allowed it; without it, one kind's rights would let in
        // persons of another.
        const std::tuple<int, int, QString> kinds[] = {{access.Customers, SearchCustomers, u"(UnionQ.SY_KIND=1)"_s},
                                                       {access.Opponents, SearchOpponents, u"(UnionQ.SY_KIND=2)"_s},
                                                       {access.Contacts, SearchContacts, u"(UnionQ.sy_Kind=1024)"_s}};
        for (const auto &[level, personKind, kindLine] : kinds) {
            // A kind with level 0 is left to restPart(), which passes it whole.
            if (level <= 0)
                continue;
            members.append(personKind == SearchContacts ? contactsPart(level) : casesPart(personKind));
            if (level & SearchOwnRecords)
                members.append(ownRecordsPart(level, kindLine));
        }
        members.append(restPart());
    } else {
        // The single kinds 8 to 128 have no access level and are not restricted.
        return;
    }
    joinAllowed(members);
}

TVell_PersonSearchParts TSearchBuilder::build()
{
    addSelect();
    if (!addModeLines(searchMode(m_ask))) {
        // After a number that could not be read, the condition list stays empty, so ConvertError
        // has to be checked before the statement is run. Otherwise a condition on negative IDs
        // keeps the statement valid while excluding the persons a normal search finds.
        m_parts.Where.clear();
        if (m_parts.ConvertError.isEmpty())
            m_parts.Where.append(u"(T_SYNALL.SY_ID<0)"_s);
        return m_parts;
    }
    addKindLine();
    addRestriction();
    return m_parts;
}

QString searchWhere(const QStringList &lines)
{
    // Works on a copy, because the call changes the list in place and the parts must keep bare
    // conditions for both statements.
    QStringList where = lines;
    Oxal_MakeItWhereSQL(where);
    return where.join(u'\n');
}

} // namespace

QString TVell_PersonSearchParts::Statement() const
{
    QStringList lines = Select + Join;
    lines.append(searchWhere(Where));
    return lines.join(u'\n');
}

QString TVell_PersonSearchParts::SetStatement() const
{
    // There is no row limit here, so the set can hold more persons than the 30000 rows the list
    // shows.
    QStringList lines = {u"select distinct SY_ID from T_SYNALL"_s};
    lines.append(Join);
    lines.append(searchWhere(Where));
    return lines.join(u'\n');
}

TVell_PersonSearchParts Vell_PersonSearchSQL(const TVell_PersonSearchAsk &Ask)
{
    return TSearchBuilder(Ask).build();
}

TVell_PersonAccess Vell_CurrentPersonAccess()
{
    TVell_PersonAccess access;
    if (!Vell_ApplInfo)
        return access;
    const TVell_DeptAccessSettings &settings = Vell_ApplInfo->Vell_DeptAccessSettings;
    // The switch is on from 1 up: every person list and card follows this.
    access.InForce = settings.CTL_ACCESS_DEPT >= 1;
    access.Customers = settings.Customers;
    access.Opponents = settings.Opponents;
    access.Contacts = settings.Contacts;
    // Without user information the ID is 0, and the restriction compares cry_person and
    // SY_USER_INS with that.
    access.UserID = User_Info ? User_Info->User_id : 0;
    return access;
}
