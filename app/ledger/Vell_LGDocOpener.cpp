/*
 * Finds the window a ledger document needs and opens it. The way there has two lookups: a switch
 * turns the document kind into a window kind, and a table turns the window kind into the function
 * that creates the window. Either lookup may come back empty, and then nothing opens.
 */
#include "Vell_LGDocOpener.h"

#include "Vell_BaseLGDocF.h"
#include "Vell_LGCustCreditG.h"
#include "Vell_LGDocF.h"
#include "Vell_LedgerKinds.h"
#include "Vell_WiDoT1F.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>

#include <QHash>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString OpenerNoVatAccount = u"Δεν έχει καθορισθεί ο Λογ/σμός ΦΠΑ π/Απόδοση!<br>(Καθορίστε τον μέσω των "
                                   "Ρυθμίσεων Λογιστικής<br>στο μενού Επεκτάσεις)"_s;

// One line for each window kind that has its window.
const QHash<int, TVell_LGDocCreator> &lgDocCreators()
{
    static const QHash<int, TVell_LGDocCreator> creators{
        {VellKind_LGDoc, &TLGDocF::CreateLGDoc},
        {VellKind_LGDocCase, &TLGDocF::CreateLGDoc},
        {VellKind_WiDoT1, &Vell_CreateWiDocT1},
        {VellKind_LGCustCredit, &Vell_CreateLGCustCredit},
    };
    return creators;
}

// The kind of a stored document; 0 when it is not there.
int storedKind(int DocumentID)
{
    // Without a data module, a row or an answer from the server the result is 0, which maps to no
    // window, so the caller then opens nothing.
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return 0;
    try {
        const std::unique_ptr<TOxalKbmClientQuery> query(dm->NewQuery());
        query->setSQL(u"select ld_categ from T_LGDOCS where ld_id=?"_s);
        query->setParams({DocumentID});
        query->OxalOpen();
        return query->isEmpty() ? 0 : query->field(0)->asInteger();
    } catch (const EOxalServerError &) {
        return 0;
    }
}

} // namespace

int Vell_LGDocWindowKind(int DocumentKind)
{
    switch (DocumentKind) {
    case 1001: case 1002: case 1003:
    case 1011: case 1012: case 1013: case 1014:
    case 7001: case 9101:
        return VellKind_LGDoc;
    case 9201:
        return VellKind_LGDocCase;
    case 3001: case 3002: case 3003: case 4000:
        return VellKind_WiDoT1;
    case 10001:
        return VellKind_LGCustCredit;
    default:
        return 0;
    }
}

TVell_LGDocCreator Vell_LGDocCreator(int WindowKind)
{
    // value() gives an empty std::function for a missing key, so the result must be tested before
    // it is called.
    return lgDocCreators().value(WindowKind);
}

void Vell_OpenLGDoc(TOxalFormF *Caller, int DocumentID, int DocumentKind)
{
    const int kind = DocumentKind == -1 ? storedKind(DocumentID) : DocumentKind;
    // Tested before the search for an open window, so 1013 and 1014 are refused even when the
    // document is already on screen.
    if ((kind == 1013 || kind == 1014) && TBaseLGDocF::VatAccount() == 0) {
        OxalMessageDlg(OpenerNoVatAccount, mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    // Kind 4000, for example, leads to VellKind_WiDoT1 and so to Vell_CreateWiDocT1.
    const int windowKind = Vell_LGDocWindowKind(kind);
    const TVell_LGDocCreator create = Vell_LGDocCreator(windowKind);
    if (!create)
        return;
    TOxalFormF *open = nullptr;
    // A new document, with ID -1, skips the search, so each such request goes on to the creator.
    if (DocumentID >= 0 && ShowOpenWindow(windowKind, DocumentID, open))
        return;
    create(Caller, kind, windowKind, DocumentID);
}
