/*
 * Builds the queries for the print of persons and for the debtor list's phones and addresses, as
 * SQL text together with its values. The persons query takes a fixed column list and narrows
 * T_SYNALL either by a ready ID condition or by joining a selection of PLUS_ID values, which comes
 * from a set, a whole kind or what the user's access level allows. The helpers append to one
 * builder in the order of the finished text, so each must leave a fragment the next can continue.
 * The two debtor queries stand apart and share the handling of typed kinds.
 */
#include "Vell_PrExPersonsSQL.h"

#include <Oxal_LangLib.h>

using namespace Qt::StringLiterals;

namespace {

// The CRY_KIND that ties a user to a case in T_CROSSYP; customers and opponents are tied to cases
// in the same table under their own kinds.
constexpr int HandlerLink = 512;
constexpr int MaxListedKinds = 30;
// Bits of an access level, tested separately: level 12 holds both. For contacts the two lower bits
// choose whose contacts are shown.
constexpr int OwnRecords = 4;
constexpr int PublicRecords = 8;

// Ends with a comma on purpose: the user fields or the closing SY_GENOS follow directly.
const QString Columns =
    u"select SY_WHEN_INS, SY_PARAT, SY_ID, SY_SYSXID, SY_KIND, SY_DEPT, SY_SNAME, SY_LNAME, SY_FNAME, SY_PNAME,"
    " SY_MNAME, SY_EPAGID, SY_TAYT, SY_EPAGLEKT, SY_DOY, SY_AFM, SY_ADDR1, SY_ADDR2, SY_CITY1, SY_CITY2,"
    " SY_COUNTRY, SY_ZIP1, SY_ZIP2, SY_TEL1, SY_TEL2, SY_MOBILE, SY_FAX, SY_USER_INS, SY_USER_UPD, SY_WHEN_UPD,"
    " SY_PRIVATE, SY_EMAIL, SY_COMPTYPEID, SY_ISFP, SY_CONTACT, SY_ARM1, SY_POST, SY_POST_ZIP, SY_POST_ON,"
    " SY_LOGIST, SY_FINALDATE, SY_HNAME, SY_SEX, SY_IDENT_ISSUE, SY_LGACC, SY_UCONTACT, SY_SERIALID,"
    " SUBSTRING(SY_ZIP1 from 1 for 3) SY_PARTZIP1, SUBSTRING(SY_ZIP2 from 1 for 3) SY_PARTZIP2,"_s;

// Zero means unrestricted to addSelection. It results when access is not in force, and for kinds
// without a level of their own, such as notaries.
int levelOf(const TVell_PrExPersonsAsk &ask)
{
    if (!ask.Access.InForce)
        return 0;
    switch (ask.Kind) {
    case PrExCustomers: return ask.Access.Customers;
    case PrExOpponents: return ask.Access.Opponents;
    case PrExContacts: return ask.Access.Contacts;
    default: return 0;
    }
}

void addSetRows(TVell_SqlBuilder &sql, const TVell_PrExPersonsAsk &ask)
{
    sql.add(u"select RSD_REC PLUS_ID from T_RECSET_DET where RSD_ATTR=1 and RSD_RECSET=?"_s, ask.SetID);
    // A plain union drops duplicates, so a person who is both in the set and a contact of another
    // member is listed once. The set number is passed again because this half has its own
    // placeholder.
    if (ask.AlsoContacts)
        sql.add(u" union select distinct SYCR_SLAVE PLUS_ID from T_SYNALL_CROSS"
                " join T_RECSET_DET on SYCR_MASTER=RSD_REC where RSD_ATTR=1 and RSD_RECSET=?"_s,
                ask.SetID);
}

void addAllOfKind(TVell_SqlBuilder &sql, const TVell_PrExPersonsAsk &ask)
{
    sql.add(u"select SY_ID PLUS_ID from T_SYNALL where SY_KIND=%1 and SY_ID>0"_s.arg(ask.Kind));
    // Contacts are not expanded again by their own contacts.
    if (ask.AlsoContacts && ask.Kind != PrExContacts)
        sql.add(u" union select SYCR_SLAVE from T_SYNALL_CROSS join T_SYNALL on SYCR_MASTER=SY_ID"
                " where SY_KIND=%1"_s.arg(ask.Kind));
}

// The persons of `kind` the user entered (bit 4), those marked public (bit
// 8), or either.
void addOwnRecords(TVell_SqlBuilder &sql, int level, int kind, int user)
{
    // The alias keeps these columns apart from the outer T_SYNALL, as this text ends up inside its
    // join.
    sql.add(u"select UnionQ.SY_ID PLUS_ID from T_SYNALL UnionQ where "_s);
    if ((level & OwnRecords) && (level & PublicRecords))
        sql.add(u"((UnionQ.SY_PRIVATE='+') or (UnionQ.SY_USER_INS=?))"_s, user);
    else if (level & PublicRecords)
        sql.add(u"(UnionQ.SY_PRIVATE='+')"_s);
    else
        sql.add(u"(UnionQ.SY_USER_INS=?)"_s, user);
    sql.add(u" and (UnionQ.SY_ID>0) and (UnionQ.SY_KIND=%1)"_s.arg(kind));
}

bool hasOwnRecords(int level)
{
    return level & (OwnRecords | PublicRecords);
}

// The customers or opponents of the cases the user handles, and with bit 4
// or 8 those the user entered or that are public.
void addVisiblePartners(TVell_SqlBuilder &sql, int kind, int level, int user)
{
    // T_CROSSYP is joined to itself over the case. If user 5 handles case 7 and customer 30
    // belongs to it, the users row (7, 5) meets the custanti row (7, 30) and yields 30. Distinct
    // is needed because one person may appear in several such cases.
    sql.add(u"select distinct custanti.CRY_PERSON PLUS_ID from T_CROSSYP custanti"
            " join T_CROSSYP users on users.CRY_YP=custanti.CRY_YP"
            " where (users.CRY_KIND=%1) and (custanti.CRY_KIND=%2) and (users.CRY_PERSON=?)"_s.arg(HandlerLink)
                .arg(kind),
            user);
    if (hasOwnRecords(level)) {
        sql.add(u" union "_s);
        addOwnRecords(sql, level, kind, user);
    }
}

// The contacts are those of the printed persons: the same selection again,
// as the masters of the contacts.
void addRestrictedPartners(TVell_SqlBuilder &sql, const TVell_PrExPersonsAsk &ask, int level)
{
    const int user = ask.Access.UserID;
    sql.add(u"select SY_ID PLUS_ID from T_SYNALL join ("_s);
    addVisiblePartners(sql, ask.Kind, level, user);
    sql.add(u") BASIC on BASIC.PLUS_ID=SY_ID"_s);
    if (!ask.AlsoContacts)
        return;
    sql.add(u" union select SY_ID from T_SYNALL join T_SYNALL_CROSS on SYCR_SLAVE=SY_ID join ("_s);
    // Writes the selection a second time, adding its user values again in step with the repeated
    // placeholders.
    addVisiblePartners(sql, ask.Kind, level, user);
    sql.add(u") EPAFES on EPAFES.PLUS_ID=SYCR_MASTER where SY_KIND=%1"_s.arg(int(PrExContacts)));
}

// The contacts of the customers (bit 1), of the opponents (bit 2) or of
// either in the user's cases, and with bit 4 or 8 the user's own or the
// public ones. A level of none of them allows no contact.
void addRestrictedContacts(TVell_SqlBuilder &sql, int level, int user)
{
    bool written = false;
    if (level & 3) {
        // Indexed by the two low bits: level 6 gives 6 & 3 = 2, so "=2", and its bit 4 then adds
        // the user's own contacts below. Index 0 is never reached, since the branch needs one of
        // the bits.
        static const QStringList partnerKinds = {QString(), u"=1"_s, u"=2"_s, u" in (1,2)"_s};
        sql.add(u"select distinct SYCR_SLAVE PLUS_ID from T_SYNALL_CROSS"
                " join T_CROSSYP custanti on SYCR_MASTER=custanti.CRY_PERSON"
                " join T_CROSSYP users on users.CRY_YP=custanti.CRY_YP"
                " where (users.CRY_KIND=%1) and (users.CRY_PERSON=?) and custanti.CRY_KIND%2"_s.arg(HandlerLink)
                    .arg(partnerKinds.at(level & 3)),
                user);
        written = true;
    }
    if (hasOwnRecords(level)) {
        if (written)
            sql.add(u" union "_s);
        addOwnRecords(sql, level, PrExContacts, user);
        written = true;
    }
    // The surrounding join needs a select between its parentheses, so one is written even when no
    // bit applied, as with level 16.
    if (!written)
        sql.add(u"select SY_ID PLUS_ID from T_SYNALL where SY_ID<0"_s);
}

void addSelection(TVell_SqlBuilder &sql, const TVell_PrExPersonsAsk &ask)
{
    const int level = levelOf(ask);
    sql.add(u"join ("_s);
    // A set comes before kind and level, neither of which enters its query. Without a set, level 0
    // takes the whole kind, and contacts have a restricted form of their own because they are
    // reached through the persons they belong to.
    if (ask.SetID > 0)
        addSetRows(sql, ask);
    else if (level == 0)
        addAllOfKind(sql, ask);
    else if (ask.Kind == PrExContacts)
        addRestrictedContacts(sql, level, ask.Access.UserID);
    else
        addRestrictedPartners(sql, ask, level);
    sql.add(u") FINAL on FINAL.PLUS_ID=T_SYNALL.SY_ID "_s);
}

void addStatusFilter(TVell_SqlBuilder &sql, const TVell_PrExPersonsAsk &ask)
{
    const bool partners = ask.Kind == PrExCustomers || ask.Kind == PrExOpponents;
    if (!partners || !ask.FilterStatuses || ask.SetID > 0)
        return;
    QStringList ids;
    for (int status : ask.CaseStatuses)
        ids << QString::number(status);
    if (ids.isEmpty())
        return;
    // Distinct keeps a person with several matching cases from being printed once per case. The
    // link kind is the printed kind, so a customer is matched by cases where that person is the
    // customer.
    sql.add(u"join (select distinct CRY_PERSON from T_CROSSYP join T_YPOTHES on CRY_YP=YP_ID"
            " where ((YP_STATUS in (%1)) and (CRY_KIND=%2))) StatusQ on StatusQ.CRY_PERSON=T_SYNALL.SY_ID "_s
                .arg(ids.join(u','))
                .arg(ask.Kind));
}

// Any of the kinds, each a LIKE pattern of its own.
void addKindsCondition(TVell_SqlBuilder &sql, const QString &field, const QStringList &kinds, bool starting)
{
    // No kinds means no condition, so rows of every kind pass.
    if (kinds.isEmpty())
        return;
    // The parentheses hold the alternatives together; without them the or would escape the set
    // condition before it.
    sql.add(u" and ("_s);
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (i > 0)
            sql.add(u" or "_s);
        // For the kind AB, starting gives "AB%", which finds "ABC". Otherwise "%AB,%" finds
        // "X,AB," but not "AB" without a comma after it.
        const QString pattern = starting ? kinds.at(i) + u'%' : u'%' + kinds.at(i) + u",%"_s;
        sql.add(field + u" like ?"_s, pattern);
    }
    sql.add(u")"_s);
}

} // namespace

QString Vell_PrExPersonsFieldGroup(int kind)
{
    switch (kind) {
    case PrExCustomers: return u"CUST-"_s;
    case PrExOpponents: return u"ANTI-"_s;
    case PrExOpponentLawyers: return u"ADIK-"_s;
    case PrExExternalLawyers: return u"EDIK-"_s;
    case PrExNotaries: return u"SYMB-"_s;
    case PrExContacts: return u"CONT-"_s;
    default: return {};
    }
}

TVell_SqlText Vell_PrExPersonsSQL(const TVell_PrExPersonsAsk &ask)
{
    TVell_SqlBuilder sql;
    sql.add(Columns);
    if (!ask.UserFields.isEmpty())
        sql.add(u' ' + ask.UserFields + u',');
    sql.add(u" SY_GENOS from T_SYNALL "_s);
    // A ready ID condition replaces both the selection and the status filter, so set, kind and
    // level play no part in that query.
    if (!ask.IDCondition.isEmpty()) {
        sql.add(u"where "_s + ask.IDCondition + u' ');
    } else {
        addSelection(sql, ask);
        addStatusFilter(sql, ask);
    }
    sql.add(ask.OrderBy);
    return sql.take();
}

// Splits typed kinds at the commas, uppercased and trimmed: "ab, ,cd" gives AB and CD. Kinds
// beyond the thirtieth are dropped without a message, which bounds the number of LIKE conditions.
QStringList Vell_PrExListedKinds(const QString &typed)
{
    QStringList kinds;
    for (const QString &part : Uni_UpperCase(typed).split(u',')) {
        const QString kind = part.trimmed();
        if (!kind.isEmpty() && kinds.size() < MaxListedKinds)
            kinds << kind;
    }
    return kinds;
}

TVell_SqlText Vell_PrExDebtorAddressesSQL(int setId, const QStringList &kinds)
{
    TVell_SqlBuilder sql;
    sql.add(u"select distinct SCO_SYNALL, SCO_STR1, SCO_MSTR1, SCO_SSTR1, SCO_YEAR"
            " from T_SYNALL_COLL join T_RECSET_DET on RSD_REC=SCO_SYNALL"
            " where (RSD_RECSET=?) and (RSD_ATTR>0) and (SCO_TYPE between 21 and 39)"_s,
            setId);
    addKindsCondition(sql, u"SCO_TYPESTR"_s, kinds, true);
    // Newest year first. SCO_YEAR is also in the select list, as a distinct query can sort by what
    // it selects.
    sql.add(u" order by SCO_YEAR desc"_s);
    return sql.take();
}

TVell_SqlText Vell_PrExDebtorPhonesSQL(int setId, const QStringList &kinds)
{
    TVell_SqlBuilder sql;
    sql.add(u"select distinct CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_DESCR"
            " from T_COLL_TELS join T_RECSET_DET on RSD_REC=CTE_SYNALL"
            " where (RSD_RECSET=?) and (RSD_ATTR>0)"_s,
            setId);
    // Matches anywhere in CTE_TYPESTR up to a comma, unlike the addresses, whose kind is matched
    // from the start of the text.
    addKindsCondition(sql, u"CTE_TYPESTR"_s, kinds, false);
    return sql.take();
}
