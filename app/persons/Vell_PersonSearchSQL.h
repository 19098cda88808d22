#pragma once

#include <QString>
#include <QStringList>

// The statement of the person search, apart from its window so that every
// rule can be checked by itself: the typed text becomes condition lines of
// one mode, the person kind a kind line, and the user's access levels a
// derived table "PlusQ" of the allowed person IDs joined to the result.
// Typed texts reach the SQL only as LIKE patterns with their quotes doubled;
// IDs, serial and user numbers only as the numbers parsed from them.

// The codes of the search's "search by" list; a user-defined field is
// searched under its own field ID.
enum TVell_PersonSearchBy {
    PersonSearchName = 1,
    PersonSearchPhones = 2,
    PersonSearchFax = 3,
    PersonSearchMobile = 4,
    PersonSearchIdentity = 5,
    PersonSearchTaxNumber = 6,
    PersonSearchContact = 7,
    PersonSearchPostCode = 8,
    PersonSearchAddress = 9,
    PersonSearchNameOrContact = 10,
    PersonSearchSerial = 11,
    PersonSearchCollectionPhones = 12,
};

// The any-kind searches: the main window's of all persons, and the case
// card's pickers of an originator and a person responsible.
constexpr int PersonSearchAllKinds = 1275;
constexpr int PersonSearchAnyKind = 65535;
constexpr int PersonSearchRowLimit = 30000;

// The user's person-access levels (bit sets of the rights 150101, 150102
// and 150109) and whether they are in force at all.
struct TVell_PersonAccess
{
    bool InForce = false;
    int Customers = 0;
    int Opponents = 0;
    int Contacts = 0;
    int UserID = 0;
};

// What one search asks for.
struct TVell_PersonSearchAsk
{
    int WhatKind = 0;
    int SearchBy = PersonSearchName;
    int UserFieldBase = 0; // the kind's user-field group (1000 ... 7000)
    QString Typed;
    bool UseSpecialAA = false;
    TVell_PersonAccess Access;
};

// The parts of the statement, as the window keeps them for its set button.
struct TVell_PersonSearchParts
{
    QStringList Select;
    QStringList Join;
    QStringList Where; // condition lines, not yet a WHERE clause
    int Synall_restrict = 0;
    // A user number field asked with a text that is not a number: no search.
    QString ConvertError;

    // Select, joins and the WHERE clause made of the condition lines.
    QString Statement() const;
    // The distinct IDs of the same hits, for a record set.
    QString SetStatement() const;
};

TVell_PersonSearchParts Vell_PersonSearchSQL(const TVell_PersonSearchAsk &Ask);

// The access levels of the logged-in user as the application information
// holds them; not in force without it.
TVell_PersonAccess Vell_CurrentPersonAccess();
