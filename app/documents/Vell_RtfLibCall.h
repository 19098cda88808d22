#pragma once

#include <Ek_Value.h>

#include <QString>

class QDateTime;
class QImage;
class QVariant;
class TEkBaseReport;

// One call of a template function as its handler sees it: the arguments,
// numbered from 1, each read through the accessor of its field or report
// variable in the form the handler asks for (a picture or a missing argument
// reads as 0 or an empty text), and the result object to set once.
class TVellRtfCall
{
public:
    TVellRtfCall(TEkBaseReport &report, const TEkUDFArgs &args, int count, const EkValue &result)
        : m_report(report), m_args(args), m_count(count), m_result(result)
    {
    }

    TEkBaseReport &report() const { return m_report; }
    int count() const { return m_count; }
    bool isField(int n) const;

    qint64 integer(int n) const;
    double number(int n) const;
    // Whether the argument reads as a number (a missing one reads as 0).
    bool readsAsNumber(int n) const;
    QString text(int n) const;
    QDateTime dateTime(int n) const;
    // An argument given as a one-character flag, compared exactly.
    bool isPlus(int n) const { return text(n) == QLatin1String("+"); }
    bool isMinus(int n) const { return text(n) == QLatin1String("-"); }
    // The optional argument n, or the default when the template left it out.
    qint64 integerOr(int n, qint64 fallback) const { return m_count >= n ? integer(n) : fallback; }

    void setText(const QString &value) const;
    void setNumber(double value) const;
    void setInteger(qint64 value) const;
    void setBoolean(bool value) const;
    void setDateTime(const QDateTime &value) const;
    // A value of a cached row by its type: a null an empty text, numbers as
    // numbers, dates as date-times, anything else as text.
    void setTyped(const QVariant &value) const;
    void setPicture(const QImage &picture) const;

private:
    const EkValue *argument(int n) const;

    TEkBaseReport &m_report;
    const TEkUDFArgs &m_args;
    int m_count;
    const EkValue &m_result;
};
