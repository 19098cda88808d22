/*
 * Keeps a report variable as text plus a type and converts that text to and from strings, numbers,
 * dates and booleans. Typed getters start from valueText and typed setters end in setValueText,
 * which choose between the handle's own fields and the owner's list. Access to the list goes by a
 * cached line that is looked up again when the list's structure version changes.
 */
#include "Ek_ReportVariable.h"

#include "Ek_BaseReport.h"
#include "Ek_Exceptions.h"
#include "Ek_ValueText.h"

#include <QtCore/QDateTime>

namespace {

// Spaces alone, or no characters at all, count as blank; a tab does not.
bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

// m_ownSettings is declared before m_settings, so it is already built when get() is called. Copies
// of an ownerless handle share these settings, which keeps their m_settings pointer valid; with an
// owner, the owner's settings must outlive the handle.
TEkReportVariable::TEkReportVariable(TEkBaseReport *owner)
    : m_owner(owner),
      m_local(owner == nullptr),
      m_ownSettings(owner ? nullptr : std::make_shared<const EkFormatSettings>(EkFormatSettings::fromLocale())),
      m_settings(owner ? &owner->formatSettings() : m_ownSettings.get())
{
}

// GetVarNumber counts from 1 and gives 0 for a missing name, so subtracting 1 gives the list index
// or -1. A miss is cached as well. Needs an owner, so callers test m_local first.
int TEkReportVariable::line() const
{
    const quint64 version = m_owner->VarList().structureVersion();
    if (m_cachedVersion != version) {
        m_cachedLine = m_owner->GetVarNumber(m_name) - 1;
        m_cachedVersion = version;
    }
    return m_cachedLine;
}

int TEkReportVariable::lineForReading() const
{
    const int found = line();
    if (found < 0)
        throw EIOError(QStringLiteral("Get variable: report variable not found: ") + m_name);
    return found;
}

int TEkReportVariable::lineForWriting() const
{
    const int found = line();
    if (found < 0)
        throw EIOError(QStringLiteral("Set variable: report variable not found: ") + m_name);
    return found;
}

// A local handle just takes the new name. Otherwise both checks run before the list is touched,
// and the handle follows once the list has been renamed. The name the variable already has counts
// as taken.
void TEkReportVariable::ChangeVarName(const QString &newName)
{
    if (m_local) {
        SetVarName(newName);
        return;
    }
    const int line = m_owner->GetVarNumber(m_name);
    if (line == 0)
        throw EIOError(QStringLiteral("Report variable not found: ") + m_name);
    if (m_owner->GetVarNumber(newName) != 0)
        throw EIOError(QStringLiteral("Can't set variable name to %1, because variable with the same name already exists").arg(newName));
    m_owner->VarList().rename(line - 1, newName);
    SetVarName(newName);
}

// A real switch discards the local value and type and copies nothing from or to the owner's list.
void TEkReportVariable::SetLocal(bool value)
{
    if (value == m_local)
        return;
    m_local = value;
    m_localValue.clear();
    m_localType = ekdtUnknown;
}

QString TEkReportVariable::valueText() const
{
    if (m_local)
        return m_localValue;
    return m_owner->VarList().value(lineForReading());
}

TEkDataType TEkReportVariable::DataType() const
{
    if (m_local)
        return m_localType;
    return m_owner->VarList().type(lineForReading());
}

void TEkReportVariable::setValueText(const QString &text, TEkDataType type)
{
    if (m_local) {
        m_localValue = text;
        m_localType = type;
        return;
    }
    m_owner->VarList().setValue(lineForWriting(), text, type);
}

void TEkReportVariable::SetDataType(TEkDataType type)
{
    if (m_local) {
        m_localType = type;
        return;
    }
    m_owner->VarList().setType(lineForWriting(), type);
}

QString TEkReportVariable::AsString() const
{
    QString text = valueText();
    switch (DataType()) {
    case ekdtNumber:
        // Numbers are stored with a dot: where the separator is a comma, 12.5 is shown as 12,5.
        if (m_settings->decimalSeparator != QLatin1Char('.')) {
            const int dot = text.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                text[dot] = m_settings->decimalSeparator;
        }
        return text;
    case ekdtDateTime:
        // A comma at index 11 marks a date with a time; other texts this long are dates, and
        // shorter ones go out as stored.
        if (text.size() > 11) {
            if (text.at(11) == QLatin1Char(','))
                return m_settings->dateTimeText(EkValueText::readDateTimeForm(text));
            return m_settings->dateText(EkValueText::readDateForm(text));
        }
        return text;
    default:
        return text;
    }
}

void TEkReportVariable::SetAsString(const QString &value)
{
    setValueText(value, ekdtString);
}

double TEkReportVariable::AsFloat() const
{
    QString text = valueText();
    if (isBlank(text))
        return 0;
    // readFloat expects the separator of the settings, so the stored dot is swapped for it first.
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = m_settings->decimalSeparator;
    double value = 0;
    if (!m_settings->readFloat(text, value))
        EkValueText::throwNotFloat(text);
    return value;
}

void TEkReportVariable::SetAsFloat(double value)
{
    setValueText(EkValueText::numberText(value, *m_settings), ekdtNumber);
}

qint64 TEkReportVariable::AsInteger() const
{
    const QString text = valueText();
    if (isBlank(text))
        return 0;
    bool ok = false;
    // Whole numbers only: a stored 12.5 raises the error here, while blank text has already
    // returned 0.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        EkValueText::throwNotInteger(text);
    return value;
}

void TEkReportVariable::SetAsInteger(qint64 value)
{
    setValueText(EkValueText::integerText(value), ekdtNumber);
}

QDate TEkReportVariable::AsDate() const
{
    return EkValueText::readDateForm(valueText());
}

void TEkReportVariable::SetAsDate(const QDate &value)
{
    setValueText(EkValueText::dateForm(value), ekdtDateTime);
}

QDateTime TEkReportVariable::AsDateTime() const
{
    return EkValueText::readDateTimeForm(valueText());
}

void TEkReportVariable::SetAsDateTime(const QDateTime &value)
{
    setValueText(EkValueText::dateTimeForm(value), ekdtDateTime);
}

double TEkReportVariable::asDays() const
{
    return EkValueText::toDays(AsDateTime());
}

void TEkReportVariable::setAsDays(double days)
{
    SetAsDateTime(EkValueText::fromDays(days));
}

bool TEkReportVariable::AsBoolean() const
{
    const QString text = valueText();
    const QString trueValue = m_owner ? m_owner->TrueValue() : QStringLiteral("True");
    return text == trueValue || text.toUpper() == QLatin1String("TRUE");
}

void TEkReportVariable::SetAsBoolean(bool value)
{
    QString trueValue = QStringLiteral("True");
    QString falseValue = QStringLiteral("False");
    // Equal texts for true and false could not be told apart on reading, so True and False are
    // stored instead. With Yes and No, true is stored as Yes, which AsBoolean matches.
    if (m_owner && m_owner->TrueValue() != m_owner->FalseValue()) {
        trueValue = m_owner->TrueValue();
        falseValue = m_owner->FalseValue();
    }
    setValueText(value ? trueValue : falseValue, ekdtBoolean);
}

QString TEkReportVariable::DataTypeText() const
{
    return dataTypeText(DataType());
}

int TEkReportVariable::DataTypeNumber() const
{
    return dataTypeNumber(DataType());
}

QString dataTypeText(TEkDataType type)
{
    switch (type) {
    case ekdtString: return QStringLiteral("String");
    case ekdtNumber: return QStringLiteral("Number");
    case ekdtBoolean: return QStringLiteral("Boolean");
    case ekdtDateTime: return QStringLiteral("DateTime");
    default: return QStringLiteral("Unknown");
    }
}

int dataTypeNumber(TEkDataType type)
{
    switch (type) {
    case ekdtString: return 0;
    case ekdtNumber: return 1;
    case ekdtBoolean: return 2;
    case ekdtDateTime: return 3;
    default: return -1;
    }
}

// Inverse of dataTypeNumber; a code outside 0 to 3, such as -1 or 7, gives ekdtUnknown.
TEkDataType dataTypeOfNumber(int code)
{
    switch (code) {
    case 0: return ekdtString;
    case 1: return ekdtNumber;
    case 2: return ekdtBoolean;
    case 3: return ekdtDateTime;
    default: return ekdtUnknown;
    }
}
