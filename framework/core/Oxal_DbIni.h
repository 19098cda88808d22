#pragma once

#include "Oxal_Types.h"

#include <QString>
#include <QStringList>

class TOxalDataSet;

// Office-wide settings kept as rows of T_DBINI (one row per section and key,
// a typed value in its stored text form), read and written inside a dataset
// the caller supplies: the globals form's copy of the table or a query a
// settings window loaded. Nothing here talks to the database; the caller
// writes the changed rows back and replaces the temporary IDs of new rows.
//
// Section and key are upper-cased. A row is found by both when the section is
// given, by the key alone (in whichever section holds it first) when the
// section is empty. Kinds: "STR", "INT", "ILOGICAL", "FLOAT", "DATE", "TIME",
// "DATETIME", "MEMO". Reads of a malformed value throw EOxalConvertError; a
// dataset that lacks one of the columns throws TOxalDataSetError; a row the
// dataset refuses to post throws TOxalDataSetError (the edit is cancelled).

// Column names; an empty name for the kind, attribute or user columns makes
// the routines leave that column alone.
extern QString DbIni_TypeField;
extern QString DbIni_AttrField;
extern QString DbIni_UserInsField;
extern QString DbIni_UserUpdField;
extern QString DbIni_KeyFields;
extern QString DbIni_SectionField;
extern QString DbIni_VarField;
extern QString DbIni_ValueField;
extern QString DbIni_IDField;
// New rows get an ID: the last temporary ID given, lowered by one before each.
extern bool DbIni_UseID;
extern qint32 DbIni_NextNegID;
// The current user for the user columns; set at login.
extern qint32 DbIni_UserID;

int DbWriteTypedValue(TOxalDataSet &dataSet, const QString &kind, bool searchFirst, const QString &value,
                      const QString &Ident, const QString &Section);
void DbDeleteKey(TOxalDataSet &dataSet, const QString &Section, const QString &Ident);

void DbWriteString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &value);
QString DbReadString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &Default);
void DbWriteInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 value);
qint32 DbReadInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 Default);
void DbWriteBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool value);
bool DbReadBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool Default);
void DbWriteFloat(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, double value);
double DbReadFloat(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, double Default);
void DbWriteDate(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value);
TDateTime DbReadDate(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default);
void DbWriteTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value);
TDateTime DbReadTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default);
void DbWriteDateTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value);
TDateTime DbReadDateTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default);

// As the plain reads, but an absent row gets the default written back (for
// the integer and Boolean ones an empty value counts as absent). The string
// one always looks by section and key.
QString DbReadDefString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &Default);
qint32 DbReadDefInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 Default);
bool DbReadDefBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool Default);

// A list as one value, its lines joined with CR LF. Reading: a found row
// gives the list its lines; otherwise the default list (when given) or the
// list's own lines stay. Nothing is written by the read.
int DbWriteMemo(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QStringList &list);
int DbReadMemo(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QStringList *defaultList,
               QStringList &list);

// A list as a section: "ITEMSCOUNT" and "STR_1" ...; rows beyond the new count
// are deleted. On any failure the plain message box names the section and
// the result is false.
bool DbWriteStrings(TOxalDataSet &query, const QString &Section, const QStringList &list);
bool DbReadStrings(TOxalDataSet &dataSet, const QString &Section, QStringList &list);

// The stored number form ("_" as the decimal mark) of the settings files.
QString FloatToOxalDecStr(double value);
double OxalDecStrToFloat(const QString &text);
