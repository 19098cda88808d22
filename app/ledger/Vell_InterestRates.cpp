/*
 * Moves interest rates from the server into a memory table, and from there into the plain list
 * that the interest calculation takes. The memory table must be defined before it is loaded,
 * because loading and the later readers find its fields by name. The same table feeds a read-only
 * grid and the question asked before a deletion. Inserts and deletions go straight to the server,
 * so the memory table shows them after another load.
 */
#include "Vell_InterestRates.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>

using namespace Qt::StringLiterals;

namespace {

// Of two rates of one date the later one applies: the key keeps them in the order they were stored.
const QString RatesSQL = u"select * from Tokoi where kind=? order by hmer, tokid"_s;

// The rate's ten-thousandths of a percent, as the table's numeric(9,4) holds them.
qint64 rateOf(double percent)
{
    // Rounds instead of truncating, because a decimal such as 6.75 times 10000 can come out of
    // floating point just below the whole number in other cases, which would lose one
    // ten-thousandth.
    return qRound64(percent * 10000);
}

} // namespace

void Vell_DefineRatesTable(TOxalDataSet &rates)
{
    rates.setObjectName(u"MT"_s);
    rates.addFields({{u"TokID"_s, TOxalFieldType::Integer}, {u"Kind"_s, TOxalFieldType::Integer},
                     {u"Hmer"_s, TOxalFieldType::Date}, {u"Posos"_s, TOxalFieldType::Float}});
    rates.open();
}

// Copies the rows in the query's order, which the interest calculation relies on. The query is
// closed after the copy.
void Vell_LoadInterestRates(TOxalKbmClientQuery &query, TOxalDataSet &rates, int kind)
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({&query});
    query.setSQL(RatesSQL);
    query.setParams({kind});
    query.OxalOpen();
    rates.close();
    rates.open();
    for (query.first(); !query.eof(); query.next()) {
        rates.append();
        rates.fieldByName(u"TokID"_s).setInteger(query.fieldByName(u"TOKID"_s).asInteger());
        rates.fieldByName(u"Kind"_s).setInteger(query.fieldByName(u"KIND"_s).asInteger());
        rates.fieldByName(u"Hmer"_s).setDate(query.fieldByName(u"HMER"_s).asDate());
        rates.fieldByName(u"Posos"_s).setFloat(query.fieldByName(u"POSOS"_s).asFloat());
        rates.post();
    }
    query.close();
    // Leaves the newest rate current; the delete question reads whichever record is current.
    rates.last();
}

// Reads by row number, so the result does not depend on the current record. The order of the table
// is kept.
QList<TVell_InterestRate> Vell_InterestRatesOf(const TOxalDataSet &rates)
{
    QList<TVell_InterestRate> list;
    const int hmer = rates.fieldIndex(u"Hmer"_s);
    const int posos = rates.fieldIndex(u"Posos"_s);
    for (int row = 0; row < rates.recordCount(); ++row)
        list.append({rates.valueAt(row, hmer).toDate(), rateOf(rates.valueAt(row, posos).toDouble())});
    return list;
}

void Vell_BuildRatesColumns(TOxalGridDBTableView &view, const QString &rateCaption)
{
    const QList<std::pair<QString, QString>> columns = {{u"Hmer"_s, u"Ημερομηνία"_s}, {u"Posos"_s, rateCaption}};
    for (const auto &[field, caption] : columns) {
        TOxalGridColumn *column = view.createColumn(field);
        column->fieldName = field;
        column->caption = caption;
        column->editing = false;
        column->width = 120;
    }
    // The two display handlers change just the text shown; the dataset keeps the date and the
    // number.
    view.columnByFieldName(u"Hmer"_s)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value,
                                                             QString &text) {
        text = value.toDate().toString(u"dd.MM.yyyy"_s);
    };
    view.columnByFieldName(u"Posos"_s)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value,
                                                              QString &text) {
        text = Oxal_FormatFloat(u"#0.00 %"_s, value.toDouble(), {});
    };
    view.columnsChanged();
    view.setEditing(false);
}

QString Vell_RateDeleteQuestion(const TOxalDataSet &rates, const QString &kindName)
{
    // The three-argument form of arg fills the places in one pass, so a percent sign and digit
    // inside kindName are not taken for a place.
    return u"Είσθε σίγουροι για την διαγραφή\rτου επιτοκίου:\r[%1]  %2 % από: %3"_s.arg(
        kindName, Oxal_FormatFloat(u"0.00"_s, rates.fieldByName(u"Posos"_s).asFloat(), {}),
        rates.fieldByName(u"Hmer"_s).asDate().toString(u"dd/MM/yyyy"_s));
}

// Uses a query of its own, so a rates query that is open elsewhere is not disturbed. The values
// travel as parameters, apart from the SQL text.
void Vell_ExecuteRateStatement(const QString &sql, const QVariantList &params)
{
    TOxalKbmClientQuery statement;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({&statement});
    statement.setSQL(sql);
    statement.setParams(params);
    statement.ExecSQL();
}

