/*
 * Shows a case's invoices in one grid that serves two creditors. The customer passed to
 * DisplayData decides which table entry fills the grid's select, key, layout and left-out column,
 * and this must happen before the grid is loaded.
 */
#include "Vell_YpRecTelvarFr.h"

#include "Vell_YpRec.h"
#include "Vell_YpRecCreditors.h"

#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>

using namespace Qt::StringLiterals;

namespace {

struct TTelecomTable {
    int creditor;
    QString select;
    QString key;
    QString layoutName;
    QString leftOut;
};

const QList<TTelecomTable> &telecomTables()
{
    static const QList<TTelecomTable> tables = {
        {YpRecCreditor::Quenby, u"select * from T_QUENBY_INV where QUENBYI_CASE=%1"_s, u"QUENBYI_ID"_s,
         u"QUENBYVIEW"_s, u"QUENBYI_DATESTR"_s},
        {YpRecCreditor::Telvar, u"select * from T_TELVAR_INV where TELVARI_CASE=%1"_s, u"TELVARI_ID"_s,
         u"TELVARVIEW"_s, u"TELVARI_DATESTR"_s}};
    return tables;
}

} // namespace

// The select stays empty until chooseTable sets it.
TYpRecTelvarFr::TYpRecTelvarFr(QWidget *parent)
    : TYpRecCreditorFr(parent)
    , InvView(new TOxalGridDBTableView)
    , m_invoices(&addGrid(InvView, {}, u"TELVARVIEW"_s))
{
}

bool TYpRecTelvarFr::chooseTable(int CustomerID)
{
    // The first entry whose creditor matches wins; without a match the grid's settings stay
    // unchanged.
    for (const TTelecomTable &table : telecomTables())
        if (Vell_IsCreditorCustomer(table.creditor, CustomerID)) {
            m_invoices->select = table.select;
            m_invoices->layoutName = table.layoutName;
            m_invoices->query->setKeyFields(table.key);
            m_leftOut = QStringList{table.leftOut};
            return true;
        }
    return false;
}

void TYpRecTelvarFr::DisplayData(int CustomerID)
{
    if (ViewTag() != 0)
        return;
    // For other customers no select was chosen, so the grid is passed to addToReadTables instead
    // of being loaded.
    if (chooseTable(CustomerID))
        loadGrids({m_invoices});
    else
        addToReadTables({m_invoices});
}

void TYpRecTelvarFr::buildColumns(TFrameGrid &Grid)
{
    BaseForm->Create_cxView_Fields(Grid.view, &m_leftOut, {}, false);
}
