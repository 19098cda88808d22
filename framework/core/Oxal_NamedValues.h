#pragma once

#include "Oxal_CoreLib1.h"
#include "Oxal_Types.h"

#include <QStringList>

#include <functional>
#include <optional>

// Typed values kept as "name=value" lines of a string list, in the stored
// forms of the settings file. Writers always append a line (an earlier line of
// the same name stays, and readers keep finding it: the first line of a name
// wins); names are matched without regard to case. Reading a missing value -
// for the ReadDef operations also an empty one - gives the default, and the
// ReadDef operations then append the default in its stored form.
//
// The string holder and the typed string list keep their values through this
// class; each decides how a name is spelled in its lines and how a line is
// appended.
class TOxalNamedValues
{
public:
    struct Options {
        QString namePrefix;          // put before every name
        QChar decimalSeparator;      // the locale's, fixed when the owner was created
        bool floatAcceptsGrave = false; // a grave accent may stand for the "_" mark
    };
    using Appender = std::function<void(const QString &line)>;

    TOxalNamedValues(const QStringList &lines, Options options, Appender append);

    std::optional<QString> Find(const QString &name) const;
    void Write(const QString &name, const QString &value) const;

    QString ReadString(const QString &name, const QString &def) const;
    QString ReadDefString(const QString &name, const QString &def) const;

    void WriteInteger(const QString &name, qint32 value) const;
    qint32 ReadInteger(const QString &name, qint32 def) const; // not a number: 0
    qint32 ReadDefInteger(const QString &name, qint32 def) const;

    void WriteBool(const QString &name, bool value) const;
    bool ReadBool(const QString &name, bool def) const; // true when the value is the number 1
    bool ReadDefboolean(const QString &name, bool def) const;

    void WriteFloat(const QString &name, double value) const;
    double ReadFloat(const QString &name, double def) const; // malformed: the default

    void WriteDate(const QString &name, TDateTime value) const;
    TDateTime ReadDate(const QString &name, TDateTime def) const;     // malformed: raises
    TDateTime ReadDefDate(const QString &name, TDateTime def) const;  // malformed: raises
    void WriteDateTime(const QString &name, TDateTime value) const;
    TDateTime ReadDateTime(const QString &name, TDateTime def) const; // malformed: the default
    TDateTime ReadDefDateTime(const QString &name, TDateTime def) const; // malformed: raises
    void WriteTime(const QString &name, TDateTime value) const;
    TDateTime ReadTime(const QString &name, TDateTime def) const;     // malformed: raises

    void WriteDatePair(const QString &name, TDateTime first, TDateTime second) const;
    void ReadDatePair(const QString &name, TDateTime firstDefault, TDateTime secondDefault, TDateTime &first,
                      TDateTime &second) const;
    void WriteDateFromTo(const QString &name, const TOxalDateRangeValues &range) const;
    TOxalDateRangeValues ReadDateFromTo(const QString &name, TDateTime defaultFrom, TDateTime defaultTo,
                                        THowUseRange defaultMode) const;

    void WriteColor(const QString &name, TColor value) const;
    TColor ReadColor(const QString &name, TColor def) const;
    void WriteFont(const QString &name, const TOxalFont &font) const;
    void ReadFont(const QString &name, TOxalFont &font) const; // malformed: the font is left as it was

    void WriteRectPosSize(const QString &name, int t, int l, int cw, int ch) const;
    // Malformed: the default text is parsed, and raises when malformed too.
    void ReadRectPosSizeIntoVars(const QString &name, const QString &def, int &t, int &l, int &cw, int &ch) const;

private:
    // The value, or nothing when the name is missing or its value empty.
    std::optional<QString> findFilled(const QString &name) const;

    const QStringList &m_lines;
    Options m_options;
    Appender m_append;
};
