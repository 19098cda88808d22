/*
 * Turns the choices of a fetch into statement text and runs none of it. The case, person and
 * handler statements are put together from lines and small helpers, while the actions' statement
 * is a union with one select for each table in PrExEnergTables. For a print, the words found in
 * the template are passed to the actions' builder, which leaves out columns and left joins that
 * nothing reads. The criteria lines have to be built before that statement, because they are added
 * to each select and also searched for the joins they need. Apart from constant lists and
 * patterns, nothing is kept between calls.
 */
#include "Vell_PrExCasesSQL.h"

#include "Vell_PrExEnergSQL.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// An unwanted memo is replaced by a fixed text under the same column name, so readers find the
// field either way: YP_PARAT becomes ",'(Εξαιρέθη!)' YP_PARAT". The leading comma is part of the
// result, so the list before it must not end in one.
QString memoColumn(bool wanted, const QString &column)
{
    return wanted ? u","_s + column : u",'"_s + QString::fromUtf16(PrExCasesExcludedMemo) + u"' "_s + column;
}

// Puts the comma in only when there is something to list; an empty column list would otherwise
// leave a stray comma in the select.
QString listed(const QString &columns)
{
    return columns.isEmpty() ? QString() : u","_s + columns;
}

// Ends inside the join's condition, so callers can add further "and ..." terms straight after it.
QString setJoin(const QString &on, int setId)
{
    return u"join T_RECSET_DET on %1=RSD_REC and RSD_RECSET=%2"_s.arg(on).arg(setId);
}

// The entries of a select list, split at the commas outside parentheses.
QStringList selectEntries(const QString &columns)
{
    QStringList entries;
    int depth = 0;
    qsizetype from = 0;
    // Commas inside parentheses belong to a function or subquery: "A, coalesce(B,C) D" gives the
    // two entries "A" and "coalesce(B,C) D".
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QChar c = columns.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            entries << columns.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    // The last entry has no comma after it and is taken here. Empty entries, as from an empty list
    // or a trailing comma, are then dropped.
    entries << columns.mid(from).trimmed();
    entries.removeAll(QString());
    return entries;
}

// The name a select entry gives its column: its alias, or the column itself.
QString entryName(const QString &entry)
{
    // Takes what follows the last blank, then what follows the last dot: "X.EN_DATE" gives EN_DATE
    // and "coalesce(B,C) D" gives D. It needs trimmed entries, since a trailing blank would give
    // an empty name.
    const qsizetype blank = entry.lastIndexOf(u' ');
    QString name = blank < 0 ? entry : entry.mid(blank + 1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name = name.mid(dot + 1);
    // Upper case, to match the names collected by Vell_PrExCasesNamesIn.
    return name.toUpper();
}

bool readsAlias(const QString &text, const QString &alias)
{
    // The word boundary keeps a short alias from matching the end of a longer one: "ET." is found
    // in "et.NAME" but not in "SET.NAME".
    return QRegularExpression(u"\\b"_s + QRegularExpression::escape(alias) + u"\\."_s,
                              QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

// The joins after the set's, each with the alias it reads as ("on" for a
// table joined under its own name, whose columns name no alias).
struct TActionJoin
{
    QString text;
    bool left = false;
    QString alias;
};

QList<TActionJoin> actionJoins(const QString &joins)
{
    // Each match runs up to the next join or the end of the text, and may span several lines. The
    // word "left" is kept with its own join and does not end up at the tail of the one before.
    static const QRegularExpression clause(u"(?:left\\s+)?join\\s.*?(?=\\s+(?:left\\s+)?join\\s|$)"_s,
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QList<TActionJoin> parsed;
    for (auto match = clause.globalMatch(joins); match.hasNext();) {
        const QString piece = match.next().captured();
        const QStringList words = piece.simplified().split(u' ');
        const bool left = words.value(0).compare(u"left"_s, Qt::CaseInsensitive) == 0;
        // In "left join T A on" the alias is word 3 counting from 0, in "join T A on" it is word
        // 2. The blank in front lets the pieces be strung together again.
        parsed << TActionJoin{u' ' + piece, left, words.value(left ? 3 : 2)};
    }
    return parsed;
}

// The columns a print needs of one table's select, and the joins they read:
// a left join on a key adds no rows, so one nothing reads from goes.
std::pair<QString, QString> usedColumnsAndJoins(const QString &columns, const QString &joins,
                                                const QStringList &criteriaLines, const QSet<QString> &usedNames)
{
    // The window indexes the actions by these three columns, so they are selected even if the
    // template never names them.
    static const QSet<QString> followed = {u"EN_YPOTH"_s, u"EN_DATE"_s, u"EN_TIME"_s};
    QStringList kept;
    for (const QString &entry : selectEntries(columns))
        if (usedNames.contains(entryName(entry)) || followed.contains(entryName(entry)))
            kept << entry;
    const QString keptColumns = kept.join(u", "_s);
    const QList<TActionJoin> all = actionJoins(joins);
    // The criteria count as readers too: a condition may use a joined table from which no column
    // is selected.
    QString readers = keptColumns + u' ' + criteriaLines.join(u' ');
    QStringList keptJoins;
    // Goes from the last join to the first, because a join's condition can read tables joined
    // before it. If a kept join says "on B.ID=A.REF", its text is added to the readers and A is
    // then kept as well.
    for (auto join = all.crbegin(); join != all.crend(); ++join) {
        const bool reads = !join->left || join->alias.compare(u"on"_s, Qt::CaseInsensitive) == 0
                           || readsAlias(readers, join->alias);
        if (!reads)
            continue;
        // Put in front, so the joins regain their original order, which their conditions depend
        // on.
        keptJoins.prepend(join->text);
        readers += join->text;
    }
    return {keptColumns, keptJoins.join(QString())};
}

} // namespace

QSet<QString> Vell_PrExCasesNamesIn(const QString &templateText)
{
    // Picks up script words and object names along with the columns. The surplus does no harm,
    // since the names are only compared with the columns of a select.
    static const QRegularExpression word(u"[A-Za-z_][A-Za-z0-9_]*"_s);
    QSet<QString> names;
    for (auto match = word.globalMatch(templateText); match.hasNext();)
        names.insert(match.next().captured().toUpper());
    return names;
}

QString Vell_PrExCasesCaseSQL(const TVell_PrExCasesAsk &ask)
{
    // Counts the links of kind 2 for the case of the outer row. Labels go without it.
    const QString opponents = u"  ,(SELECT COUNT(cry_id) FROM t_crossyp c JOIN t_ypothes b ON c.cry_yp=B.yp_id \n"
                              "   WHERE B.yP_id=T_YPOTHES.yP_id and c.CRY_kind=2) YP_ANTI_COUNT"_s;
    // An ID condition replaces the join to the set altogether, so SetID plays no part then.
    const bool byIds = !ask.IDCondition.isEmpty();
    // Parts that do not apply stay as empty lines. The persons are left joined, so a case without
    // an opponent or an external lawyer is still listed.
    const QStringList lines = {
        u"Select "_s,
        ask.CaseColumns,
        memoColumn(ask.CaseMemo, u"YP_PARAT"_s),
        memoColumn(ask.CaseIntMemo, u"YP_INTERNMEMO"_s),
        listed(ask.CaseUserColumns),
        u",CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME"_s,
        u",EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME"_s,
        u",CUST.SY_USRCAT2 CUST__SY_USRCAT2  "_s,
        ask.ForLabels ? QString() : opponents,
        u" ,CUST.SY_SNAME CUST_SNAME, ANTI.SY_SNAME ANTI_SNAME"_s,
        u"from T_YPOTHES"_s,
        byIds ? QString() : setJoin(u"T_YPOTHES.YP_ID"_s, ask.SetID) + u" and RSD_ATTR<>0"_s,
        u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
        u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s,
        byIds ? u"Where "_s + ask.IDCondition : QString(),
        ask.OrderBy,
    };
    return lines.join(u'\n');
}

QString Vell_PrExCasesPersonSQL(const TVell_PrExCasesAsk &ask, int kind, bool main)
{
    // Chooses the memo choice and user columns only; the kind itself is still written into the
    // condition below.
    const bool customers = kind == 1;
    // Main persons are selected without their case, so one who is the main customer of three cases
    // comes once. The others carry CRY_YP and come once for each case, which the window needs to
    // find them by case.
    const QStringList lines = {
        u"select distinct "_s,
        ask.PersonColumns,
        memoColumn(customers ? ask.CustMemo : ask.AntiMemo, u"SY_PARAT"_s),
        main ? QString() : u",CRY_YP"_s,
        listed(customers ? ask.CustUserColumns : ask.AntiUserColumns),
        u"from T_SYNALL join T_CROSSYP on SY_ID=CRY_PERSON"_s,
        setJoin(u"CRY_YP"_s, ask.SetID),
        u"and CRY_MAIN='%1' and CRY_KIND=%2"_s.arg(main ? u"+"_s : u"-"_s).arg(kind),
    };
    return lines.join(u'\n');
}

QString Vell_PrExCasesUsersSQL(int setId)
{
    return u"select * from T_CROSSYP \n"_s + setJoin(u"CRY_YP"_s, setId) + u"\nand CRY_KIND=512\nOrder by CRY_YP,CRY_MAIN"_s;
}

const QList<TVell_PrExCasesSort> &Vell_PrExCasesFixedSorts()
{
    // The position in this list is the sort's number, and PrExCasesCustCategSort takes the next
    // one, 13, so an entry added or moved here shifts that numbering. CUST_SNAME and ANTI_SNAME
    // are column names given by the case statement.
    static const QList<TVell_PrExCasesSort> sorts = {
        {u"ID"_s, u"order by YP_ID"_s},
        {u"Κωδικό Φακέλου Α"_s, u"order by YP_ARC1"_s},
        {u"Κωδικό Φακέλου Β"_s, u"order by YP_ARC2"_s},
        {u"Ημερομηνία Έναρξης"_s, u"order by YP_BEGDATE"_s},
        {u"Α/Α Πελάτη & ID Υπόθεσης"_s, u"order by YP_CUST,YP_ID"_s},
        {u"Α/Α Πελάτη & Ημ.Έναρξης Υπόθεσης"_s, u"order by YP_CUST,YP_BEGDATE"_s},
        {u"Α/Α Αντιδίκου & ID Υπόθεσης"_s, u"order by YP_ANTI,YP_ID"_s},
        {u"Α/Α Αντιδίκου & Ημ.Έναρξης Υπόθεσης"_s, u"order by YP_ANTI,YP_BEGDATE"_s},
        {u"Ονομ/μο Πελάτη & ID Υπόθεσης"_s, u"order by CUST_SNAME,YP_ID"_s},
        {u"Ονομ/μο Πελάτη & Ημ.Έναρξης Υπόθεσης"_s, u"order by CUST_SNAME,YP_BEGDATE"_s},
        {u"Ονομ/μο Αντιδίκου & ID Υπόθεσης"_s, u"order by ANTI_SNAME,YP_ID"_s},
        {u"Ονομ/μο Αντιδίκου & Ημ.Έναρξης Υπόθεσης"_s, u"order by ANTI_SNAME,YP_BEGDATE"_s},
        {u"Ονομ/μο Πελάτου, Αντιδίκου & Ημ.Έναρξης Υπόθεσης"_s, u"order by CUST_SNAME, ANTI_SNAME,YP_BEGDATE"_s},
    };
    return sorts;
}

const QStringList &Vell_PrExCasesPendingChoices()
{
    // An entry's position is its pending number and picks the line at the same position in
    // Vell_PrExCasesCriteriaLines, so the two lists have to be changed together.
    static const QStringList choices = {
        u"Ενέργειες που Εκκρεμούν"_s,
        u"Ενέργειες που Δεν Εκκρεμούν"_s,
        u"Ενέργειες που Εκκρεμούν και όσες ΔΕΝ έχουν το «Εκκρεμεί»"_s,
        u"Ενέργειες που ΔΕΝ Εκκρεμούν και όσες ΔΕΝ έχουν το «Εκκρεμεί»"_s,
    };
    return choices;
}

QStringList Vell_PrExCasesCriteriaLines(const TVell_PrExCasesEnergCriteria &criteria)
{
    static const QStringList pendingLines = {
        u"and (En_Status = '-')"_s,
        u"and (En_Status = '+')"_s,
        u"and (((ET_HasStatus='+') and (En_Status = '+')) or (ET_HasStatus<>'+'))"_s,
        u"and (((ET_HasStatus='+') and (En_Status = '-')) or (ET_HasStatus<>'+'))"_s,
    };
    QStringList lines;
    // Each line begins with "and" because it is added behind an existing where clause; an empty
    // condition must be skipped, or a bare "and" would remain.
    for (const QString &condition : {criteria.Dates, criteria.Types, criteria.Custom})
        if (!condition.isEmpty())
            lines << u"and "_s + condition;
    // -1 and any number past the list add no line.
    if (criteria.Pending >= 0 && criteria.Pending < pendingLines.size())
        lines << pendingLines.at(criteria.Pending);
    return lines;
}

TVell_SqlText Vell_PrExCasesEnergSQL(int setId, bool threadInfo, const QStringList &criteriaLines, bool ordered,
                                     const std::optional<QSet<QString>> &usedNames)
{
    // The set holds cases: every action of a member case qualifies, once
    // however often the set lists its case. Keeping only the first of a
    // case's set rows spares the engine sorting every wide action row to
    // drop repeats. Rows of two tables are two actions, even where every
    // column they show agrees, so the tables' rows are not compared.
    const QString firstOfCase =
        u"\nand not exists (select 1 from T_RECSET_DET EARLIER where EARLIER.RSD_RECSET=T_RECSET_DET.RSD_RECSET"
        " and EARLIER.RSD_REC=T_RECSET_DET.RSD_REC and EARLIER.RSD_RECTYPE is not distinct from T_RECSET_DET.RSD_RECTYPE"
        " and EARLIER.RSD_ATTR>0 and EARLIER.RSD_ID<T_RECSET_DET.RSD_ID)"_s;
    TVell_SqlBuilder sql;
    // A where clause covers only its own select, so the set's condition and all the criteria are
    // repeated for each table.
    for (std::size_t i = 0; i < PrExEnergTables.size(); ++i) {
        const QString table = QString::fromUtf16(PrExEnergTables[i].table);
        if (i > 0)
            sql.add(u"\nunion all\n"_s);
        QString columns = Vell_PrExActionColumns(table, threadInfo);
        QString joins = Vell_PrExActionJoins(threadInfo);
        // Each table's columns are cut down separately, yet the selects of a union must agree in
        // the number and order of columns. A column added for one table therefore needs its
        // counterpart under the same name in the others.
        if (usedNames)
            std::tie(columns, joins) = usedColumnsAndJoins(columns, joins, criteriaLines, *usedNames);
        sql.add(u"select "_s + columns + u"\nfrom "_s + table + u" join T_RECSET_DET on RSD_REC=EN_YPOTH"_s + joins);
        sql.add(u"\nwhere RSD_ATTR>0 and RSD_RECSET=%1"_s.arg(setId) + firstOfCase);
        for (const QString &line : criteriaLines)
            sql.add(u'\n' + line);
    }
    // Added once, after the last select, so it sorts the result of the whole union by its first
    // column.
    if (ordered)
        sql.add(u"\norder by 1"_s);
    return sql.take();
}

bool Vell_IsReasonEnerg(const QStringList &reasonCodes, const QDate &from, const QDate &to, const QString &typeCode,
                        const QDate &actionDate)
{
    // An empty code is passed over because every text starts with it, and it would make every
    // action a reason. The match is on the beginning only: code "12" accepts "12", "12.3" and also
    // "125".
    const bool listed = std::any_of(reasonCodes.cbegin(), reasonCodes.cend(), [&typeCode](const QString &code) {
        return !code.isEmpty() && typeCode.startsWith(code);
    });
    // An action without a valid date is never a reason, even if its type is listed.
    return listed && actionDate.isValid() && actionDate >= from && actionDate <= to;
}

QString Vell_PrExCasesPartFile(const QString &folder, const QString &title, const QDateTime &started, int part)
{
    // No separator is put after the folder, so `folder` must already end in one. The time keeps
    // runs apart and the number keeps parts apart: part 2 ends in "_part2.doc".
    return folder + u"Made_by_"_s + title + u'_' + started.toString(u"yy_MM_dd_HH_mm_ss"_s) + u"_part"_s
           + QString::number(part) + u".doc"_s;
}
