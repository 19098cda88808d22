#pragma once

#include "Vell_Route.h"

#include <QPoint>

class TOneEnClass;
class TOxalFormF;

// The ledger-account picker's request: the branches of the chart of
// accounts it may offer (none: every branch), the reason it answers the
// calling window's CallBack with, its prompt and the account chosen before.
struct TGetLGAParams
{
    QStringList Branches;
    int Reason = 0;
    TOxalFormF *CallingForm = nullptr;
    QString AMess;
    int OldValue = -1;
};

// A case handed to the interest worksheet whose file button was dropped on
// the case card; the drag names the worksheet by its window kind and key.
struct TVell_WorksheetCaseLink
{
    int WorksheetKind = 0;
    int WorksheetKey = 0;
    int CaseID = 0;
    int CustomerID = 0;
    TOxalFormF *CaseCard = nullptr;
    QString FileCodeB;
    QString FileCodeA;
    QString OpponentName;
    int OpponentID = 0;
    QString CustomerName;
    QString Description;
};

// The data of the worksheet's file-button drag: "ConnectB_MTokoi", the
// window kind and the key, one a line.
inline QString Vell_WorksheetDragFormat()
{
    return QStringLiteral("application/x-tavrion-worksheet-button");
}

// What the ledger, fees, interest and work timers answer.
struct TVell_LedgerRoutes : TVell_RouteGroup
{
    TVell_LedgerRoutes() : TVell_RouteGroup("ledger") {}

    VELL_ROUTE(Vell_NewChrono, void());
    // Refuses with its own message when a timer already runs for the action.
    VELL_ROUTE(Vell_StartChronoForEnerg, void(const TOneEnClass &Record));
    VELL_ROUTE(Vell_GetLGAccount, void(const TGetLGAParams &Params));
    // The chosen price list, or -1 when the user cancels.
    VELL_ROUTE_UNANSWERED(Vell_PickPriceList, -1, int(const QPoint &At, int CurrentID));
    // Document kind -1: read from the database.
    VELL_ROUTE(Vell_OpenLGDoc, void(TOxalFormF *Caller, int DocumentID, int DocumentKind));
    VELL_ROUTE(Vell_ShowLGAccounts, void());
    VELL_ROUTE(Vell_ShowOneLGMoves, void(int AccountID));
    VELL_ROUTE(Vell_ShowNewLGDoc, void());
    VELL_ROUTE(Vell_ShowGetLGMoves, void());
    VELL_ROUTE(Vell_ShowPrExLGMoves, void());
    VELL_ROUTE(Vell_ShowCreateCustDebits, void());
    VELL_ROUTE(Vell_ShowLGSettings, void());
    VELL_ROUTE(Vell_ShowLGPeriods, void());
    VELL_ROUTE(Vell_ShowLastLGDocs, void());
    VELL_ROUTE(Vell_ShowListPrices, void());
    VELL_ROUTE(Vell_ShowStudyApasx, void());
    VELL_ROUTE(Vell_ShowStudCustEco, void());
    VELL_ROUTE(Vell_ShowMTokoi, void());
    VELL_ROUTE(Vell_ShowMTokoiPlus, void(const QString &WorksheetFile, const QString &ConnectionText));
    VELL_ROUTE(Vell_MTokoiConnectToYpothes, void(const TVell_WorksheetCaseLink &Link));
    VELL_ROUTE(Vell_ShowEnshmaDocs, void());
    // Document -1: a new purchase.
    VELL_ROUTE(Vell_ShowOneEnshmaDoc, void(int DocumentID));
    VELL_ROUTE(Vell_ShowEnshmaSettings, void());
    VELL_ROUTE(Vell_ShowEnshmaTotals, void());
};
