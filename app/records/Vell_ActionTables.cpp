/*
 * Supplies the parts of a union over the action tables that differ from table to table: the table
 * names with their codes, the amount and file-name columns, and the joins. The branches of a union
 * must agree in the number and order of columns, so credit, debit and file name come in that order
 * for every code.
 */
#include "Vell_ActionTables.h"

using namespace Qt::StringLiterals;

const std::array<TVell_ActionTable, 3> &Vell_ActionTables()
{
    static const std::array<TVell_ActionTable, 3> tables = {{
        {u"T_ENERG"_s, 1024},
        {u"T_ECONOM"_s, 2048},
        {u"T_RELFILES"_s, 4096},
    }};
    return tables;
}

QString Vell_ActionMoneyAndFileColumns(int recType)
{
    // Code 1024 falls to the default, where all three columns are typed nulls.
    switch (recType) {
    case 2048:
        return u",EN_CREDIT, EN_DEBIT, cast(null as varchar(255)) EN_FNAME"_s;
    case 4096:
        return u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT, EN_FNAME"_s;
    default:
        return u",cast(null as EMONEY_TYPE) EN_CREDIT, cast(null as EMONEY_TYPE) EN_DEBIT, "
               "cast(null as varchar(255)) EN_FNAME"_s;
    }
}

QString Vell_ActionInvoiceJoins(int recType)
{
    // Only economic moves are invoiced; the other tables join no invoice.
    return (recType == 2048 ? u"left join T_EXT_INVOICES on EN_ID=EINV_ZEPHENID"_s
                            : u"left join T_EXT_INVOICES on EINV_ZEPHENID=-1"_s)
           + u"\nleft join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=%1"_s.arg(recType);
}
