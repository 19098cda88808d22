#pragma once

#include "Vell_InterestPeriods.h"

#include <QString>
#include <QVariantList>

class TOxalDataSet;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The rates of table Tokoi as the interest windows hold and show them: a
// memory table of TokID, Kind, Hmer and Posos ascending by date.

void Vell_DefineRatesTable(TOxalDataSet &rates);
// The rates of one kind, oldest first (of one date, in the order stored),
// the last one current.
void Vell_LoadInterestRates(TOxalKbmClientQuery &query, TOxalDataSet &rates, int kind);
QList<TVell_InterestRate> Vell_InterestRatesOf(const TOxalDataSet &rates);
// The date and rate columns, read-only.
void Vell_BuildRatesColumns(TOxalGridDBTableView &view, const QString &rateCaption);
// The question before the current rate is deleted, naming its kind.
QString Vell_RateDeleteQuestion(const TOxalDataSet &rates, const QString &kindName);
// An insert or delete of a rate; throws EOxalServerError when the server refuses it.
void Vell_ExecuteRateStatement(const QString &sql, const QVariantList &params);

