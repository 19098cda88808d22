/*
 * Puts together the SQL of a ledger move row and dresses the grids that show it. The statement
 * grows from pieces: fixed move and document columns, the case's columns, the joins, then a where
 * and order tail built from conditions such as those the period and account helpers return. The
 * last functions fill the period list, name the hidden columns and colour rows by document kind.
 */
#include "Vell_LGMoveRows.h"

#include <Oxal_CheckedComboBox.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_SqlQuote.h>
#include <VellGlobals.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

using namespace Qt::StringLiterals;

// The pieces carry their own commas: the key piece ends with one and the last piece has none, so
// whatever follows in the select list must begin with its own.
QStringList Vell_LGCaseColumnsSQL(bool CaseKeys, bool UserFields)
{
    QStringList sql;
    if (CaseKeys)
        sql << u"Y.YP_ID, Y.YP_STATUS,"_s;
    sql << u"Y.YP_ARC1, Y.YP_ARC2, Y.YP_CUST, CUST.SY_ISFP CUST_ISFP, CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME,"_s
        << u"Y.YP_ANTI, ANTI.SY_ISFP ANTI_ISFP, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME"_s;
    if (UserFields) {
        // An empty field list adds nothing, since a lone comma would break the statement.
        const QString fields = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
        if (!fields.isEmpty())
            sql << u","_s + fields;
    }
    return sql;
}

QStringList Vell_LGCaseJoinsSQL(const QString &CaseColumn)
{
    // Y must be joined first because CUST and ANTI hang on its columns. Left joins keep a move
    // without a case, with nulls in these columns.
    return {u"left join T_YPOTHES Y on Y.YP_ID=%1"_s.arg(CaseColumn),
            u"left join T_SYNALL CUST on CUST.SY_ID=Y.YP_CUST"_s,
            u"left join T_SYNALL ANTI on ANTI.SY_ID=Y.YP_ANTI"_s};
}

// Conditions a=1 and b=2 with order c give "where a=1 and b=2", a line break, then "order by c". A
// condition that holds an "or" must bring its own brackets.
QString Vell_SQLWhereOrder(const QStringList &Conditions, const QString &OrderBy)
{
    QString tail;
    if (!Conditions.isEmpty())
        tail += u"where "_s + Conditions.join(u" and "_s);
    if (!OrderBy.isEmpty())
        tail += (tail.isEmpty() ? u""_s : u"\n"_s) + u"order by "_s + OrderBy;
    return tail;
}

QStringList Vell_LGMoveRowSQL(const TVell_LGMoveRowShape &Shape, const QStringList &Conditions, const QString &OrderBy)
{
    QStringList sql{
        u"select LM_ID, LD_ID, LD_DATE, LD_STRNUM, LD_CATEG, LD_DOCDESCR,"_s,
        u"LM_DEBIT, LM_CREDIT, LM_CREDIT-LM_DEBIT LM_BALANCE, LM_ACCOUNT, LG_TREEKOD, LM_NOTES, LM_YPOTH, LD_PERIOD,"_s,
    };
    sql << Vell_LGCaseColumnsSQL(Shape.CaseKeys, Shape.CaseUserFields)
        << u", LD_WHEN_INS, LD_USER_INS, LD_WHEN_UPD, LD_USER_UPD"_s
        << u"from T_LGMOVES join T_LGDOCS on LD_ID=LM_DOC join T_LGACCOUNTS on LG_ID=LM_ACCOUNT"_s
        << Vell_LGCaseJoinsSQL(u"LM_YPOTH"_s);
    if (const QString tail = Vell_SQLWhereOrder(Conditions, OrderBy); !tail.isEmpty())
        sql << tail;
    return sql;
}

QString Vell_LGPeriodsCondition(const TOxalCheckedComboBox &Periods)
{
    QStringList ids;
    for (int i = 0; i < Periods.ItemCount(); ++i)
        if (Periods.IsChecked(i))
            ids << QString::number(Periods.ItemID(i));
    // With four periods, of which 3 and 5 are ticked, the text is LD_PERIOD in (3,5). Ticking none
    // filters as little as ticking all four.
    if (ids.isEmpty() || ids.size() == Periods.ItemCount())
        return {};
    return u"LD_PERIOD in (%1)"_s.arg(ids.join(u','));
}

QString Vell_LGAccountCondition(int Account)
{
    return u"LG_TREEKOD starting with "_s + Oxal_SqlStringLiteral(Get_LGA_RootSQLTreeCodeByID(Account));
}

void Vell_FillLGPeriods(TOxalCheckedComboBox &Periods)
{
    // Captions and IDs are filled in step, so equal positions belong together; without an active
    // cache both lists stay empty.
    QStringList captions;
    QList<int> ids;
    if (TVellGlobF *globals = Vell_GlobalsForm(); globals && globals->LgPerT->isActive()) {
        TOxalDataSet &periods = *globals->LgPerT;
        for (int row = 0; row < periods.recordCount(); ++row) {
            ids << periods.valueAt(row, periods.fieldIndex(u"LGP_ID"_s)).toInt();
            captions << periods.stringAt(row, periods.fieldIndex(u"LGP_DESCR"_s));
        }
    }
    Periods.SetItems(captions, ids);
    Periods.SetDropDownLines(15);
}

const QStringList &Vell_LGMoveHiddenColumns()
{
    static const QStringList hidden{u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"YP_CUST"_s, u"YP_ANTI"_s,
                                    u"LM_ID"_s,     u"LG_TREEKOD"_s, u"LM_YPOTH"_s};
    return hidden;
}

QColor Vell_LGMoveRowColour(int Kind, bool Journal)
{
    switch (Kind) {
    case 1001:
        return Oxal_ToQColor(0xFEFBEB);
    case 1002:
    case 1003:
        return Oxal_ToQColor(0xFFCECE);
    case 1011:
    case 1012:
        return Oxal_ToQColor(0xCECEFF);
    case 1013:
    case 1014:
        return Journal ? Oxal_ToQColor(0xCECEFF) : QColor();
    default:
        return {};
    }
}

// Only columns that exist at the call get the handler, so the columns must be created first.
void Vell_ColourLGMoveRows(TOxalGridDBTableView &View, bool Journal)
{
    TOxalGridDBTableView *view = &View;
    for (int i = 0; i < View.columnCount(); ++i)
        View.column(i)->onCustomDrawCell = [view, Journal](const TOxalGridColumn &, TOxalGridCellDraw &draw) {
            // Looked up at each draw, so the handler does not depend on where the column stands.
            const TOxalGridColumn *kind = view->columnByFieldName(u"LD_CATEG"_s);
            if (!kind || draw.selected)
                return false;
            const QColor colour = Vell_LGMoveRowColour(view->value(draw.row, view->indexOfColumn(kind)).toInt(), Journal);
            if (colour.isValid())
                draw.background = colour;
            return false;
        };
}
