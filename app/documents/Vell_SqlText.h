#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <utility>

// A statement with the values of its "?" marks, in their order.
struct TVell_SqlText
{
    QString Text;
    QVariantList Params;
};

// A statement growing with its parameters in the order of their marks.
class TVell_SqlBuilder
{
public:
    void add(const QString &text) { m_sql.Text += text; }
    void add(const QString &text, const QVariant &param)
    {
        m_sql.Text += text;
        m_sql.Params << param;
    }
    void add(const TVell_SqlText &part)
    {
        m_sql.Text += part.Text;
        m_sql.Params << part.Params;
    }
    TVell_SqlText take() { return std::move(m_sql); }

private:
    TVell_SqlText m_sql;
};

class TOxalKbmClientQuery;

// Opens the query on the server with the statement and its parameters,
// unfiltered; EOxalServerError when the server refuses.
void Vell_OpenSqlText(TOxalKbmClientQuery &query, const TVell_SqlText &sql);
// The print windows' message of a fetch that failed, with the server's text.
void Vell_ShowFetchFailure(const char *serverText);
