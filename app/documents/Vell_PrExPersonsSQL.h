#pragma once

#include "Vell_SqlText.h"

#include <Vell_PersonSearchSQL.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The statements of the print of persons, apart from its window so that each
// selection can be checked by itself. The set, the logged-in user and the
// listed phone and address kinds reach the server only as bound parameters;
// typed IDs only as the condition the ID parser made of them.

// The person kinds the print knows, with the numbers of SY_KIND.
enum TVell_PrExPersonKind {
    PrExCustomers = 1,
    PrExOpponents = 2,
    PrExOpponentLawyers = 8,
    PrExExternalLawyers = 16,
    PrExNotaries = 32,
    PrExBailiffs = 64,
    PrExContacts = 1024,
};

// What one fetch of persons asks for.
struct TVell_PrExPersonsAsk
{
    int Kind = PrExCustomers;
    // Set mode above 0: the active rows of that record set.
    int SetID = 0;
    bool AlsoContacts = false;
    // Start mode only: the user's levels, applied when in force.
    TVell_PersonAccess Access;
    // Start mode, customers and opponents: only those of cases in these
    // statuses; no filter while FilterStatuses is off.
    bool FilterStatuses = false;
    QList<int> CaseStatuses;
    // The labels' typed IDs as a condition on SY_ID; it replaces the
    // selection when not empty.
    QString IDCondition;
    // The user-defined columns of the kind's field group.
    QString UserFields;
    QString OrderBy;
};

// "CUST-", "ANTI-", "ADIK-", "EDIK-", "SYMB-" or "CONT-"; empty for the
// bailiffs, who have no field group.
QString Vell_PrExPersonsFieldGroup(int kind);
TVell_SqlText Vell_PrExPersonsSQL(const TVell_PrExPersonsAsk &ask);

// The typed phone or address kinds: upper-cased, split at ",", blanks
// trimmed, empty parts dropped, at most 30.
QStringList Vell_PrExListedKinds(const QString &typed);
// The debtors' addresses (kinds 21 to 39) and phones of the set's active
// rows, limited to the listed kinds when any.
TVell_SqlText Vell_PrExDebtorAddressesSQL(int setId, const QStringList &kinds);
TVell_SqlText Vell_PrExDebtorPhonesSQL(int setId, const QStringList &kinds);
