#pragma once

#include "Vell_Route.h"

class TOneEnClass;
class TOxalFormF;

// What the documents, printing and export subsystem answers.
struct TVell_DocumentsRoutes : TVell_RouteGroup
{
    TVell_DocumentsRoutes() : TVell_RouteGroup("documents") {}

    // Person kind 1 customers, 2 opponents, or 8, 16, 32, 64, 1024 the
    // other persons.
    VELL_ROUTE(Vell_ShowPrExPersons, void(int PersonKind, int SetID));
    VELL_ROUTE(Vell_ShowPrExAPerson, void(int PersonID));
    VELL_ROUTE(Vell_ShowPrExCases, void(int SetID, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowPrExEnerg, void(int ActionSetID, bool ThreadOpponents));
    // Modal, over the marked rows of the calling action list.
    VELL_ROUTE(Vell_ShowPrAttachedPrint, void(TOxalFormF *ActionList));
    VELL_ROUTE(Vell_ShowPrAttachedCheck, void(TOxalFormF *ActionList));
    // Catalogue 0 the Word templates, 1 the Excel ones.
    VELL_ROUTE(Vell_ShowEditTempl, void(int Catalogue));
    VELL_ROUTE(Vell_ShowCaseAutoDocs, void(int CaseID));
    // The composer of a current-generation document: the document (-1 a new
    // one), its case and its type.
    VELL_ROUTE(Vell_ShowAutoDocV4, void(int ADocID, int CaseID, int TypeID));
    // The composer of an earlier-generation document, with the same
    // arguments; a stored document needs neither its case nor its type.
    VELL_ROUTE(Vell_ShowAutoDoc, void(int ADocID, int CaseID, int TypeID));
    // The stamps of one action, modally; 1 when confirmed.
    VELL_ROUTE(Vell_ShowOneEnEnshma, int(TOneEnClass &Record, TOxalFormF *Caller));
    // The sent-information flags of a collection action, modally.
    VELL_ROUTE(Vell_ShowSentInfo, void(TOneEnClass &Record));
    // The stamp-type picker beside a stamp purchase card, which it calls
    // back with the kind 923 and the type in Var_Arr 0 to 2.
    VELL_ROUTE(Vell_ShowSelEnshType, void(const QString &Caption, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowDikogSettings, void());
    VELL_ROUTE(Vell_ShowAutoDocTypes, void());
    VELL_ROUTE(Vell_ShowEltaReports, void());
    VELL_ROUTE(Vell_ShowEltaSetDate, void());
    // A linked file, opened with its program or looked for in the declared
    // folders; the description names the record that links it. The local
    // entry, for the list windows, refuses a remote client.
    VELL_ROUTE(Vell_OpenRelatedFile, void(const QString &FileName, const QString &OwnerDescription));
    VELL_ROUTE(Vell_OpenRelatedFileLocal, void(const QString &FileName, const QString &OwnerDescription));
};
