// Template functions that read the data of a case, a customer and opponent,
// or a person: through the hooks of a running print, or one request to the
// server per call, with every value bound as a parameter.

#include "Vell_DocLookups.h"
#include "Vell_RtfLibCall.h"
#include "Vell_RtfLibHandlers.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace VellRtfLib {
namespace {

constexpr int MaxAddressCodes = 15;
constexpr int OpponentKind = 2;

TVell_HoldersInfo *holders()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->Holders_Info : nullptr;
}

// A column that a template names goes into SQL only as a plain name.
bool isPlainColumnName(const QString &column)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_]+$"_s);
    return plain.match(column).hasMatch();
}

std::unique_ptr<TOxalKbmClientQuery> openQuery(const QStringList &sql, const QVariantList &params)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        throw EOxalServerError(u"The template functions have no data module"_s);
    std::unique_ptr<TOxalKbmClientQuery> query(dm->NewQuery());
    query->setSQL(sql);
    query->setParams(params);
    query->OxalOpen();
    return query;
}

// The customer's cases in which the person stands as opponent, once for each
// time it stands there, with the columns asked for.
std::unique_ptr<TOxalKbmClientQuery> customerOpponentCases(const TVellRtfCall &call, const QString &columns,
                                                           const QString &moreCondition = {},
                                                           const QVariantList &moreParams = {})
{
    QVariantList params{int(call.integer(1)), OpponentKind, int(call.integer(2))};
    params += moreParams;
    return openQuery({u"select %1 from T_YPOTHES join T_CROSSYP on CRY_YP = YP_ID"_s.arg(columns),
                      u"where YP_CUST = ? and CRY_KIND = ? and CRY_PERSON = ?"_s + moreCondition,
                      u"order by YP_ID, CRY_MAIN"_s},
                     params);
}

QString trimmedAt(const TOxalKbmClientQuery &query, const QString &column)
{
    return query.fieldByName(column).asString().trimmed();
}

QString joinedValues(TOxalKbmClientQuery &rows, const std::function<QString()> &value, const QString &separator)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << value();
    return values.join(separator);
}

// The file code of a case: its second code, or its first when that is empty.
QString caseFileCode(const TOxalKbmClientQuery &rows)
{
    const QString second = trimmedAt(rows, u"YP_ARC2"_s);
    return second.isEmpty() ? trimmedAt(rows, u"YP_ARC1"_s) : second;
}

// The creditor's cases can leave out those marked with the word CORVANE.
QString corvaneExclusion(const TVellRtfCall &call, QVariantList &params)
{
    if (call.integer(3) != 1)
        return QString();
    params << QString(u'%' + Uni_UpperCase(u"CORVANE") + u'%');
    return u" and coalesce(YP_UUSRSTR5, '') not like ?"_s;
}

// The initial-debt categories of the collection settings, as integers only.
QStringList initialDebtCategories()
{
    QStringList ids;
    if (!Vell_ApplInfo)
        return ids;
    static const QRegularExpression separators(u"[,;\\s]+"_s);
    for (const QString &part : Vell_ApplInfo->Coll_Info.StartOfeiles_EnCategIDs.split(separators, Qt::SkipEmptyParts)) {
        bool isInteger = false;
        const qint64 id = part.toLongLong(&isInteger);
        if (isInteger)
            ids << QString::number(id);
    }
    return ids;
}

// The address-type codes of a priority address: the template's, or the
// office's setting when the template names none.
QStringList addressCodes(const TVellRtfCall &call)
{
    const QString given = call.count() >= 3 ? Uni_UpperCase(call.text(3)) : QString();
    QString codes = given;
    if (codes.isEmpty()) {
        TOxalGlobF *globals = Oxal_GlobalsForm();
        codes = globals ? DbReadString(*globals->DbIniT, u"DIKOGR_MAIN"_s, u"OSTREY_ADDR_CODES"_s, QString()) : QString();
    }
    return codes.split(u'|', Qt::SkipEmptyParts).mid(0, MaxAddressCodes);
}

bool hasLongStreet(const TOxalDataSet &rows)
{
    return rows.fieldByName(u"SCO_STR1"_s).asString().trimmed().size() > 2;
}

// The first row, in the query's order, of the type; "+" in front of a code
// asks for a row with a street.
bool locateAddressType(TOxalKbmClientQuery &rows, QString code)
{
    const bool streetWanted = code.startsWith(u'+');
    if (streetWanted)
        code.remove(0, 1);
    rows.setFiltered(streetWanted);
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(u"SCO_TYPESTR"_s).asString() == code)
            return true;
    return false;
}

QString addressText(const TOxalKbmClientQuery &row)
{
    const QString postCode = trimmedAt(row, u"SCO_SSTR1"_s);
    const QString city = trimmedAt(row, u"SCO_MSTR1"_s);
    const QString street = row.isEmpty() ? QString() : row.fieldByName(u"SCO_STR1"_s).asString();
    const bool noPostCode = postCode.isEmpty() || postCode.contains(u"0000"_s);
    return street + u'\r' + (noPostCode ? city : postCode + u' ' + city);
}

} // namespace

void locateCase(const TVellRtfCall &call)
{
    if (TVell_HoldersInfo *hooks = holders(); hooks && hooks->LocateCase_ByID_Holder)
        hooks->LocateCase_ByID_Holder(qint32(call.integer(1)));
}

void caseUsers(const TVellRtfCall &call)
{
    TVell_HoldersInfo *hooks = holders();
    call.setText(hooks && hooks->GetCaseUsers_Holder
                     ? hooks->GetCaseUsers_Holder(qint32(call.integer(1)), int(call.integer(2)), call.text(3))
                     : QString());
}

// A column the print's table lacks fails the run, as the engine reports it.
void printedPersonColumn(const TVellRtfCall &call)
{
    TVell_HoldersInfo *hooks = holders();
    TOxalDataSet *persons = hooks ? hooks->Vell_RepPersonsTable : nullptr;
    if (!persons || !persons->isActive()) {
        call.setText(QString());
        return;
    }
    const QString column = call.text(2);
    persons->fieldByName(column);
    call.setText(persons->lookup(u"SY_ID"_s, {int(call.integer(1))}, column).toString());
}

void totalsByCustomerOpponent(const TVellRtfCall &call)
{
    const QString column = call.text(3);
    if (!isPlainColumnName(column)) {
        call.setNumber(0);
        return;
    }
    const auto rows = customerOpponentCases(call, u"YP_ID, %1 as WANTED_VALUE"_s.arg(column));
    double sum = 0;
    for (rows->first(); !rows->eof(); rows->next())
        sum += rows->fieldByName(u"WANTED_VALUE"_s).asFloat();
    call.setNumber(sum);
}

// The separator "CR", in any letter case, is a carriage return.
void listByCustomerOpponent(const TVellRtfCall &call)
{
    const QString column = call.text(3);
    if (!isPlainColumnName(column)) {
        call.setText(QString());
        return;
    }
    QString separator = call.count() >= 4 ? call.text(4) : u"CR"_s;
    if (separator.compare(u"CR"_s, Qt::CaseInsensitive) == 0)
        separator = u"\r"_s;
    const auto rows = customerOpponentCases(call, u"YP_ID, YP_ARC1, YP_ARC2, %1 as WANTED_VALUE"_s.arg(column));
    call.setText(joinedValues(*rows, [&rows] { return trimmedAt(*rows, u"WANTED_VALUE"_s); }, separator));
}

void amountByCustomerOpponent(const TVellRtfCall &call)
{
    QVariantList params;
    const QString exclusion = corvaneExclusion(call, params);
    const auto rows = customerOpponentCases(call, u"YP_ID, YP_USRNUM2"_s, exclusion, params);
    double sum = 0;
    for (rows->first(); !rows->eof(); rows->next())
        sum += rows->fieldByName(u"YP_USRNUM2"_s).asFloat();
    call.setNumber(sum);
}

void casesByCustomerOpponent(const TVellRtfCall &call)
{
    QVariantList params;
    const QString exclusion = corvaneExclusion(call, params);
    const auto rows = customerOpponentCases(call, u"YP_ID, YP_ARC1, YP_ARC2"_s, exclusion, params);
    call.setText(joinedValues(*rows, [&rows] { return caseFileCode(*rows); }, u"\r"_s));
}

void collectionInitialDebt(const TVellRtfCall &call)
{
    const qint64 caseId = call.integer(1);
    const QStringList categories = initialDebtCategories();
    if (caseId <= 0 || categories.isEmpty()) {
        call.setNumber(0);
        return;
    }
    const auto sum = openQuery({u"select sum(EN_DEBIT) - sum(EN_CREDIT) from T_ECONOM where EN_YPOTH = ?"_s,
                                u"and EN_CATEG in (%1)"_s.arg(categories.join(u','))},
                               {int(caseId)});
    call.setNumber(sum->isEmpty() ? 0 : sum->field(0)->asFloat());
}

void collectionAddressByTypes(const TVellRtfCall &call)
{
    QString address;
    Get_Coll_Addr_ByTypeStrList(int(call.integer(1)), call.text(2), int(call.integerOr(3, 0)), address);
    call.setText(address);
}

// The person's address of the first code found among its collection rows;
// without one, the first row with a street. The filter is undone whatever
// happens, so that the rows are left as they were read.
void priorityAddress(const TVellRtfCall &call)
{
    const QStringList codes = addressCodes(call);
    const auto rows = openQuery({u"select * from T_SYNALL_COLL where SCO_SYNALL = ?"_s,
                                 u"and (SCO_TYPE between 21 and 29) order by SCO_TYPESTR asc, SCO_WHEN_INS desc"_s},
                                {int(call.integer(1))});
    rows->setFilter(&hasLongStreet);
    const auto undoFilter = qScopeGuard([&rows] {
        rows->setFiltered(false);
        rows->setFilter(nullptr);
    });
    bool found = false;
    for (const QString &code : codes)
        if ((found = locateAddressType(*rows, code)))
            break;
    if (!found) {
        rows->setFiltered(true);
        rows->first();
    }
    call.setText(addressText(*rows));
}

} // namespace VellRtfLib
