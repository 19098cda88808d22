#include "Oxal_SectionsCondition.h"

#include <QRegularExpression>

namespace {

QString term(const QString &section)
{
    return QStringLiteral("(INI_SECTION like '") + QString(section).replace(QLatin1Char('\''), QLatin1String("''"))
           + QStringLiteral("%')");
}

} // namespace

QString Oxal_SectionsCondition(const QStringList &sections)
{
    QStringList terms;
    for (const QString &section : sections)
        terms.append(term(section));
    return terms.join(QLatin1String(" OR "));
}

bool Oxal_IsSectionsCondition(const QString &condition)
{
    // A name is any non-empty text without a lone quote and without a line
    // break (an empty one would match every section).
    static const QRegularExpression form(QStringLiteral(
        "\\A\\(INI_SECTION like '(?:[^'\\r\\n]|'')+%'\\)(?: OR \\(INI_SECTION like '(?:[^'\\r\\n]|'')+%'\\))*\\z"));
    return form.match(condition).hasMatch();
}
