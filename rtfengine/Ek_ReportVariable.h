#pragma once

#include "Ek_FormatSettings.h"
#include "Ek_Types.h"

#include <QtCore/QString>

#include <memory>

class QDate;
class QDateTime;
class TEkBaseReport;

// A handle on one report variable. A handle with an owner reads and writes
// the owner's variable list by name; a local one (no owner, or made local)
// keeps its value and type in itself and is what expressions compute with.
class TEkReportVariable {
public:
    explicit TEkReportVariable(TEkBaseReport *owner = nullptr);

    QString Name() const { return m_name; }
    // Changes only the name this handle refers to.
    void SetVarName(const QString &name)
    {
        m_name = name;
        m_cachedVersion = 0;
    }
    // Renames the variable itself inside the owner's list.
    void ChangeVarName(const QString &newName);

    bool Local() const { return m_local; }
    void SetLocal(bool value);

    QString AsString() const;
    void SetAsString(const QString &value);
    double AsFloat() const;
    void SetAsFloat(double value);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    QDate AsDate() const;
    void SetAsDate(const QDate &value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    TEkDataType DataType() const;
    void SetDataType(TEkDataType type);
    QString DataTypeText() const;
    int DataTypeNumber() const;

    // The stored text and type, without any conversion.
    QString valueText() const;
    // Stores a text already in its form for `type`.
    void setValueText(const QString &text, TEkDataType type);

    // Date-times as a day count, as the operators compute with them.
    double asDays() const;
    void setAsDays(double days);

    const EkFormatSettings &formatSettings() const { return *m_settings; }

private:
    int lineForReading() const;
    int lineForWriting() const;
    // The line of the variable, 0-based; -1 when the list has none.
    int line() const;

    TEkBaseReport *m_owner;
    QString m_name;
    bool m_local;
    QString m_localValue;
    TEkDataType m_localType = ekdtUnknown;
    mutable quint64 m_cachedVersion = 0;
    mutable int m_cachedLine = -1;
    // The owner's settings; a variable without owner keeps its own copy.
    std::shared_ptr<const EkFormatSettings> m_ownSettings;
    const EkFormatSettings *m_settings;
};

QString dataTypeText(TEkDataType type);
// The stored type code: 0 string, 1 number, 2 boolean, 3 date-time, -1 unknown.
int dataTypeNumber(TEkDataType type);
TEkDataType dataTypeOfNumber(int code);
