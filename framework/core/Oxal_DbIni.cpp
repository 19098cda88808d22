/*
 * Reads and writes typed settings as text in the rows of a caller's dataset. Writers turn the
 * value into text and pass it to DbWriteTypedValue, which updates the located row or appends one
 * and cancels the edit if anything throws. Readers locate the row and convert its text, falling
 * back to a default. Both rely on the dataset's current row: locateRow positions it, and the field
 * access right after acts on it, so nothing may move the dataset in between. Column names, the
 * user and the temporary ID counter are globals shared by every dataset used here.
 */
#include "Oxal_DbIni.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_PlainMessage.h"

#include <QDate>

#include <optional>

QString DbIni_TypeField = QStringLiteral("INI_TYPE");
QString DbIni_AttrField = QStringLiteral("INI_ATTR");
QString DbIni_UserInsField = QStringLiteral("INI_USER_INS");
QString DbIni_UserUpdField = QStringLiteral("INI_USER_UPD");
// Has to name the same columns as DbIni_SectionField and DbIni_VarField, section first, since
// locateRow passes its values in that order. Renaming either column means changing this as well.
QString DbIni_KeyFields = QStringLiteral("INI_SECTION;INI_VAR");
QString DbIni_SectionField = QStringLiteral("INI_SECTION");
QString DbIni_VarField = QStringLiteral("INI_VAR");
QString DbIni_ValueField = QStringLiteral("INI_VALUE");
QString DbIni_IDField = QStringLiteral("INI_ID");
bool DbIni_UseID = true;
// Lowered before use, so the first new row gets -101.
qint32 DbIni_NextNegID = -100;
qint32 DbIni_UserID = 0;

namespace {

const QString ItemsCountKey = QStringLiteral("ITEMSCOUNT");
const QString LinePrefix = QStringLiteral("STR_");
const QString LineBreak = QStringLiteral("\r\n");

// With bySectionAlways an empty section is matched as a value of its own instead of widening the
// search to all sections.
bool locateRow(TOxalDataSet &dataSet, const QString &section, const QString &ident, bool bySectionAlways = false)
{
    const QString key = ident.toUpper();
    if (section.isEmpty() && !bySectionAlways)
        return dataSet.locate(DbIni_VarField, key);
    return dataSet.locate(DbIni_KeyFields, QVariantList{section.toUpper(), key});
}

// The stored value of a row, or nothing when the row is absent.
std::optional<QString> storedValue(TOxalDataSet &dataSet, const QString &section, const QString &ident)
{
    if (!locateRow(dataSet, section, ident))
        return std::nullopt;
    return dataSet.fieldByName(DbIni_ValueField).asString();
}

// Skips a column whose configured name is empty; a name that is set must exist in the dataset.
void setOptional(TOxalDataSet &dataSet, const QString &fieldName, const QVariant &value)
{
    if (!fieldName.isEmpty())
        dataSet.fieldByName(fieldName).setValue(value);
}

// Turns a refused post into an exception, which is what leads DbWriteTypedValue to cancel the
// edit.
void postOrThrow(TOxalDataSet &dataSet)
{
    if (!dataSet.post())
        throw TOxalDataSetError(dataSet.lastError());
}

// Changes the current row, so locateRow must have just found it. Section, key, ID and attribute
// stay as they are, while the kind follows the latest write: a row last written as "STR" becomes
// "INT" after DbWriteInteger.
void updateRow(TOxalDataSet &dataSet, const QString &kind, const QString &value)
{
    if (!dataSet.edit())
        throw TOxalDataSetError(dataSet.lastError());
    dataSet.fieldByName(DbIni_ValueField).setString(value);
    setOptional(dataSet, DbIni_TypeField, kind);
    // The inserting user is filled in only where it is missing, so later writers do not replace
    // the first one.
    if (!DbIni_UserInsField.isEmpty() && dataSet.fieldByName(DbIni_UserInsField).isNull())
        dataSet.fieldByName(DbIni_UserInsField).setInteger(DbIni_UserID);
    setOptional(dataSet, DbIni_UserUpdField, DbIni_UserID);
    postOrThrow(dataSet);
}

void insertRow(TOxalDataSet &dataSet, const QString &kind, const QString &value, const QString &ident,
               const QString &section)
{
    // A fresh row always: an edit the caller left pending is posted first
    // rather than overwritten.
    if (!dataSet.append())
        throw TOxalDataSetError(dataSet.lastError());
    // Lowered even when DbIni_UseID is off or the post later fails, so numbers may be skipped but
    // are not handed out twice.
    --DbIni_NextNegID;
    setOptional(dataSet, DbIni_TypeField, kind);
    if (DbIni_UseID)
        dataSet.fieldByName(DbIni_IDField).setInteger(DbIni_NextNegID);
    setOptional(dataSet, DbIni_AttrField, 0);
    dataSet.fieldByName(DbIni_SectionField).setString(section);
    dataSet.fieldByName(DbIni_VarField).setString(ident);
    dataSet.fieldByName(DbIni_ValueField).setString(value);
    setOptional(dataSet, DbIni_UserInsField, DbIni_UserID);
    setOptional(dataSet, DbIni_UserUpdField, DbIni_UserID);
    // Looked up with findField because this column is optional; its absence is no error.
    if (TOxalField *whenUpdated = dataSet.findField(QStringLiteral("INI_WHEN_LUPD")))
        whenUpdated->setDate(QDate(1900, 1, 1));
    postOrThrow(dataSet);
}

// The value of a present, non-empty row, converted; otherwise the default.
template <typename T, typename Convert>
T readConverted(TOxalDataSet &dataSet, const QString &section, const QString &ident, T fallback, Convert convert)
{
    const std::optional<QString> value = storedValue(dataSet, section, ident);
    return value && !value->isEmpty() ? convert(*value) : fallback;
}

} // namespace

// With searchFirst false the row is appended without a lookup, so the caller must already know it
// is absent or a second row with the same key results. With an empty section the search goes by
// key alone and may update a row of another section. The result is 1 whenever it returns at all.
int DbWriteTypedValue(TOxalDataSet &dataSet, const QString &kind, bool searchFirst, const QString &value,
                      const QString &Ident, const QString &Section)
{
    const QString section = Section.toUpper();
    const QString ident = Ident.toUpper();
    const bool found = searchFirst && locateRow(dataSet, section, ident);
    try {
        if (found)
            updateRow(dataSet, kind, value);
        else
            insertRow(dataSet, kind, value, ident, section);
    } catch (...) {
        dataSet.cancel(); // a half-written row never stays behind
        throw;
    }
    return 1;
}

void DbDeleteKey(TOxalDataSet &dataSet, const QString &Section, const QString &Ident)
{
    if (locateRow(dataSet, Section, Ident))
        dataSet.deleteRecord();
}

void DbWriteString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("STR"), true, value, Ident, Section);
}

// Unlike the converting readers, returns a stored empty string as it is; the default serves only
// an absent row.
QString DbReadString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &Default)
{
    return storedValue(dataSet, Section, Ident).value_or(Default);
}

void DbWriteInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("INT"), true, QString::number(value), Ident, Section);
}

qint32 DbReadInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 Default)
{
    // Trimming also removes trailing blanks, which Oxal_StrToInt does not accept: "12 " reads as
    // 12.
    return readConverted(dataSet, Section, Ident, Default,
                         [](const QString &value) { return Oxal_StrToInt(value.trimmed()); });
}

void DbWriteBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("ILOGICAL"), true, value ? QStringLiteral("1") : QStringLiteral("0"),
                      Ident, Section);
}

bool DbReadBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool Default)
{
    // Only the exact text "1" is true; other non-empty text is false and raises nothing.
    return readConverted(dataSet, Section, Ident, Default, [](const QString &value) { return value == u"1"; });
}

void DbWriteFloat(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, double value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("FLOAT"), true, FloatToOxalDecStr(value), Ident, Section);
}

double DbReadFloat(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, double Default)
{
    return readConverted(dataSet, Section, Ident, Default, OxalDecStrToFloat);
}

// The date 0 is stored as empty text, so DbReadDate later answers with its default rather than 0.
// DbWriteDateTime behaves the same way.
void DbWriteDate(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("DATE"), true, Oxal_DateToStr(value), Ident, Section);
}

TDateTime DbReadDate(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default)
{
    return readConverted(dataSet, Section, Ident, Default, Oxal_StrToDate);
}

// Midnight is stored as "00:00:00", not as empty text, so it reads back as 0 and does not trigger
// the default.
void DbWriteTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("TIME"), true, Oxal_TimeToStr(value), Ident, Section);
}

TDateTime DbReadTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default)
{
    return readConverted(dataSet, Section, Ident, Default, Oxal_StrToTime);
}

void DbWriteDateTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime value)
{
    DbWriteTypedValue(dataSet, QStringLiteral("DATETIME"), true, Oxal_DateTimeToStr(value), Ident, Section);
}

TDateTime DbReadDateTime(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, TDateTime Default)
{
    return readConverted(dataSet, Section, Ident, Default, Oxal_StrToDateTime);
}

QString DbReadDefString(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QString &Default)
{
    if (locateRow(dataSet, Section, Ident, true))
        return dataSet.fieldByName(DbIni_ValueField).asString();
    // Appends without searching: the lookup above was by section and key, whereas a search with an
    // empty section would go by key alone and could overwrite another section's row.
    DbWriteTypedValue(dataSet, QStringLiteral("STR"), false, Default, Ident, Section);
    return Default;
}

qint32 DbReadDefInteger(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, qint32 Default)
{
    const std::optional<QString> value = storedValue(dataSet, Section, Ident);
    if (value && !value->isEmpty())
        return Oxal_StrToInt(value->trimmed());
    // has_value() is the searchFirst flag: a row that exists but is empty is found again and
    // updated, an absent one is appended directly.
    DbWriteTypedValue(dataSet, QStringLiteral("INT"), value.has_value(), QString::number(Default), Ident, Section);
    return Default;
}

bool DbReadDefBool(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, bool Default)
{
    const std::optional<QString> value = storedValue(dataSet, Section, Ident);
    if (value && !value->isEmpty())
        return *value == u"1";
    DbWriteTypedValue(dataSet, QStringLiteral("ILOGICAL"), value.has_value(),
                      Default ? QStringLiteral("1") : QStringLiteral("0"), Ident, Section);
    return Default;
}

int DbWriteMemo(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QStringList &list)
{
    return DbWriteTypedValue(dataSet, QStringLiteral("MEMO"), true, list.join(LineBreak), Ident, Section);
}

// A found row with empty text clears the list and leaves the default list unused.
int DbReadMemo(TOxalDataSet &dataSet, const QString &Section, const QString &Ident, const QStringList *defaultList,
               QStringList &list)
{
    if (const std::optional<QString> value = storedValue(dataSet, Section, Ident)) {
        // As a list takes a whole text: lines end at CR LF or LF, and a
        // final line break adds no empty line.
        QString text = *value;
        text.replace(LineBreak, QStringLiteral("\n"));
        if (text.endsWith(u'\n'))
            text.chop(1);
        // Tests the stored value, not the shortened text, because splitting empty text gives one
        // empty line. A stored CR LF therefore gives one empty line, a stored empty value gives
        // none, and "a", CR LF, "b", CR LF gives two lines.
        list = value->isEmpty() ? QStringList() : text.split(u'\n');
    } else if (defaultList) {
        list = *defaultList;
    }
    return 1;
}

bool DbWriteStrings(TOxalDataSet &query, const QString &Section, const QStringList &list)
{
    try {
        // The old count has to be read before it is overwritten below, since it tells which rows
        // are surplus: going from 5 lines to 3 deletes STR_4 and STR_5.
        const int oldCount = DbReadInteger(query, Section, ItemsCountKey, 0);
        for (int i = int(list.size()) + 1; i <= oldCount; ++i)
            DbDeleteKey(query, Section, LinePrefix + QString::number(i));
        DbWriteInteger(query, Section, ItemsCountKey, int(list.size()));
        for (int i = 0; i < list.size(); ++i)
            DbWriteString(query, Section, LinePrefix + QString::number(i + 1), list[i]);
        return true;
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in DbWriteStrings [") + Section + u']');
        return false;
    }
}

bool DbReadStrings(TOxalDataSet &dataSet, const QString &Section, QStringList &list)
{
    try {
        // Read before the list is cleared, so a malformed count leaves the caller's lines in
        // place. An absent count is 0 and gives an empty list with a true result.
        const int count = DbReadInteger(dataSet, Section, ItemsCountKey, 0);
        list.clear();
        for (int i = 1; i <= count; ++i)
            list.append(DbReadString(dataSet, Section, LinePrefix + QString::number(i), QString()));
        return true;
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in DbReadStrings [") + Section + u']');
        return false;
    }
}

QString FloatToOxalDecStr(double value)
{
    return Oxal_FloatToOxalDecStr(value);
}

// Supplies the locale's decimal mark, which leaves a one-argument form that DbReadFloat can hand
// to readConverted as its converter.
double OxalDecStrToFloat(const QString &text)
{
    return Oxal_OxalDecStrToFloat(text, Oxal_LocaleDecimalSeparator());
}
