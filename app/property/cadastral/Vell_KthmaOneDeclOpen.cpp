// Opening the declaration card: a new declaration of a case, or a stored one
// with its case read through the declaration.
#include "Vell_KthmaOneDeclF.h"

#include "Vell_KthmaQuery.h"
#include "Vell_KthmaSettings.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>

#include <QLineEdit>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The case, its debtor and its branch from a statement whose columns are
// the case's, the branch column, [the office column,] then the debtor's.
std::optional<TKthmaDeclCase> kthmaReadCase(const QString &sql, bool withOffice)
{
    // Without a data module, or when the statement finds no row, there is no case and the callers
    // open no card.
    if (!Oxal_ApplDataModule())
        return std::nullopt;
    const TOxalSqlCursor cursor;
    const auto rows = Vell_KthmaOpen(sql);
    const TOxalKbmClientQuery &query = *rows;
    if (query.isEmpty())
        return std::nullopt;
    // Columns are read by position because the names of the branch and office columns are looked
    // up at run time. The order in both select statements must therefore match the indexes here.
    const auto column = [&query](int index) -> TOxalField & { return *query.field(index); };
    TKthmaDeclCase found;
    found.caseId = column(0).asInteger();
    found.customerId = column(1).asInteger();
    found.debtorId = column(2).asInteger();
    found.branchId = column(3).asInteger();
    // With the office in column 4 the debtor takes columns 5 to 9; without it, 4 to 8.
    const int debtor = withOffice ? 5 : 4;
    if (withOffice)
        found.officeId = column(4).asInteger();
    found.debtorSurname = column(debtor).asString();
    found.debtorName = column(debtor + 1).asString();
    // "+" marks a natural person, which later decides between boxes 122 and 123.
    found.debtorNatural = column(debtor + 2).asString() == u"+"_s;
    found.debtorFather = column(debtor + 3).asString();
    found.debtorTaxNumber = column(debtor + 4).asString();
    found.branchName = Get_VC_FullDescr(found.branchId);
    found.officeCategory = Vell_KthmaOfficeCateg();
    return found;
}

TKthmaOneDeclF *kthmaCreateCard(int key, const TKthmaDeclCase &declCase)
{
    auto *card = TOxalFormF::CreateMDI<TKthmaOneDeclF>(TKthmaOneDeclF::WindowKind, key, true, false);
    if (!card)
        return nullptr;
    // The case must be in place before the card opens, because the caption and the info line are
    // built from it.
    card->SetCase(declCase);
    card->Init_RecCard(key);
    card->Open_Card_Guarded();
    card->show();
    return card;
}

} // namespace

// Reads the case first, so an unknown one ends here without a question. The left join keeps a case
// whose debtor has no record; its debtor fields are then empty.
void Vell_NewKthmaDecl(int CaseID)
{
    const QString branch = Vell_KthmaCaseColumn(Vell_KthmaBranchCateg());
    const QString office = Vell_KthmaCaseColumn(Vell_KthmaOfficeCateg());
    const std::optional<TKthmaDeclCase> declCase =
        kthmaReadCase(u"select YP_ID, YP_CUST, YP_ANTI, %1, %2, SY_LNAME, SY_FNAME,  SY_ISFP, SY_PNAME, SY_AFM   "
                      "from T_YPOTHES left join T_SYNALL on YP_ANTI=SY_ID  where YP_ID=%3"_s.arg(branch, office)
                          .arg(CaseID),
                      true);
    if (!declCase)
        return;
    if (OxalMessageDlg(u"Θέλετε νά δημιουργήσετε Δήλωση Κτηματολογίου για αυτή την Υπόθεση;"_s, mkQuestion,
                       {OxalCap_Yes, OxalCap_DefCancel}, 2)
        != 1)
        return;
    // One unstored declaration at a time, of whatever case.
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TKthmaOneDeclF::WindowKind, TVell_OneRecF::NewRecordID, open))
        return;
    TKthmaOneDeclF *card = kthmaCreateCard(TVell_OneRecF::NewRecordID, *declCase);
    if (!card)
        return;
    // These defaults come after the opening, since filling the form sets each box from the row,
    // and a new declaration has none. Nothing is saved until the user stores the card.
    card->OTA_ED->setFocus();
    card->OTA_ED->setText(Get_VC_Descr(declCase->officeId));
    card->Set_Cust_Info();
}

void Vell_ShowKthmaDecl(int DeclID)
{
    // An open card is looked for first, by the declaration's id, which spares the query.
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TKthmaOneDeclF::WindowKind, DeclID, open))
        return;
    const QString branch = Vell_KthmaCaseColumn(Vell_KthmaBranchCateg());
    // The case is found through the declaration's KDE_CASE. The office is not asked for, as the
    // office box is filled from the declaration's own row.
    const std::optional<TKthmaDeclCase> declCase =
        kthmaReadCase(u"select YP_ID, YP_CUST, YP_ANTI, %1, SY_LNAME, SY_FNAME,  SY_ISFP, SY_PNAME, SY_AFM  "
                      "from T_YPOTHES join T_KTHMA_DECL on KDE_CASE=YP_ID  left join T_SYNALL on YP_ANTI=SY_ID "
                      "where KDE_ID=%2"_s.arg(branch)
                          .arg(DeclID),
                      false);
    if (!declCase)
        return;
    kthmaCreateCard(DeclID, *declCase);
}
