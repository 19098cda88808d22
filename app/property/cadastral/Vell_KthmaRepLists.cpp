/*
 * Supplies two list windows over T_KTHMA_ANTI, directors as kind 1 and attorneys-in-fact as kind
 * 2, and the functions that open them. The base window takes the SQL and the hidden columns from
 * the overrides, and each window's EditCardLExecute opens the card of the focused row. Cards open
 * through Vell_ShowKthmaOneDirect, where an ID of -1 stands for a record not yet stored.
 */
#include "Vell_KthmaRepLists.h"

#include "Vell_KthmaOneDirectF.h"
#include "Vell_KthmaSettings.h"

#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Brings the open list forward, or opens and reads it.
template <class List>
void showKthmaList(const QString &caption, const QString &section)
{
    // A window already open is only raised: it is not prepared again here.
    if (TOxalFormF *open = Find_WindowForm(List::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *list = TOxalFormF::CreateMDI<List>(List::WindowKind, 0, false, false);
    if (!list)
        return;
    list->Prepare(caption, section);
    list->show();
    list->BringToFront();
}

// Reads the current row, so callers first make sure the query is active and not empty.
int focusedInteger(const TOxalKbmClientQuery &rows, const QString &field)
{
    return rows.fieldByName(field).asInteger();
}

} // namespace

TKthmaDirectorsF::TKthmaDirectorsF(QWidget *parent) : TKthmaRepListF(u"Kthma_Directors_Grid.ini"_s, parent)
{
    EditCardL->setText(u"Εμφάνιση/Μεταβολή Δ/ντή Τραπεζ.Καταστήματος"_s);
}

// The branch category is one of the case columns' categories, an integer.
// The director's ID comes once, with his row: a data set takes no field
// name twice.
QString TKthmaDirectorsF::DataSql() const
{
    // The left join keeps a branch with no match, whose KTHMA_ANTI_KIND is then null; without the
    // null test the WHERE clause would drop it.
    return QStringList{u"select"_s, u"VC_ID,VC_PERIG, t_kthma_anti.* "_s,
                       u"from T_VARCATEG left join t_kthma_anti on VC_ID=KTHMA_ANTI_BRANCH"_s,
                       u"where VC_CATEG=%1 and ((KTHMA_ANTI_KIND=1) or (KTHMA_ANTI_KIND is null))"_s.arg(
                           Vell_KthmaBranchCateg())}
        .join(u'\n');
}

QStringList TKthmaDirectorsF::HiddenColumns() const
{
    // VC_ID and KTHMA_ANTI_ID stay in the query, where EditCardLExecute reads them.
    return {u"VC_ID"_s, u"KTHMA_ANTI_ID"_s, u"KTHMA_ANTI_KIND"_s, u"KTHMA_ANTI_BRANCH"_s};
}

void TKthmaDirectorsF::EditCardLExecute()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    // With an ID of 57 the card gets 57; a branch without a director has no positive ID and the
    // card gets -1.
    const int id = focusedInteger(*VQ, u"KTHMA_ANTI_ID"_s);
    Vell_ShowKthmaOneDirect(focusedInteger(*VQ, u"VC_ID"_s), id > 0 ? id : -1, TKthmaOneDirectF::KindDirector);
}

TKthmaAllPlhrexF::TKthmaAllPlhrexF(QWidget *parent) : TKthmaRepListF(u"Kthma_AllPlhrex_Grid.dat"_s, parent)
{
    EditCardL->setText(u"Εμφάνιση/Μεταβολή Πληρεξουσίου Δικηγόρου"_s);
    AddNewL = AddTool(u"AddNewL"_s, u"Καταχώρηση Νέου Πληρεξουσίου Δικηγόρου"_s, {}, [this] { AddNewLExecute(); });
}

QString TKthmaAllPlhrexF::DataSql() const
{
    return QStringList{u"select"_s, u"*  from T_KTHMA_ANTI"_s, u"where KTHMA_ANTI_KIND=2"_s}.join(u'\n');
}

QStringList TKthmaAllPlhrexF::HiddenColumns() const
{
    return {u"KTHMA_ANTI_KIND"_s, u"KTHMA_ANTI_BRANCH"_s};
}

void TKthmaAllPlhrexF::EditCardLExecute()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    const int id = focusedInteger(*VQ, u"KTHMA_ANTI_ID"_s);
    // Unlike the directors' list, a row without a positive ID opens nothing, as -1 would ask for a
    // new card.
    if (id > 0)
        Vell_ShowKthmaOneDirect(0, id, TKthmaOneDirectF::KindAttorney);
}

void TKthmaAllPlhrexF::AddNewLExecute()
{
    Vell_ShowKthmaOneDirect(0, -1, TKthmaOneDirectF::KindAttorney);
}

void Vell_ShowKthmaDirectors()
{
    showKthmaList<TKthmaDirectorsF>(u"Στοιχεία Δ/ντών Τραπεζ.Κατ/των"_s, u"KTHMA_DIRECTORS"_s);
}

void Vell_ShowKthmaAllPlhrex()
{
    showKthmaList<TKthmaAllPlhrexF>(u"Στοιχεία Πληρεξουσίων Γραφείου"_s, u"KTHMA_ALL_PLHREX"_s);
}
