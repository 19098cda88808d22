#include "Vell_ApplMainActions.h"

#include "Vell_ApplInfo.h"
#include "Vell_RecTypes.h"
#include "Vell_WithTexts.h"

#include <Oxal_FrameworkTexts.h>
#include <OxalGlobals.h>
#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

namespace {

using W = TVellActionDef::TWord;

constexpr TOxalFormF *NoCaller = nullptr;
// The card button, clear and Add.
constexpr int PickerButtons = 14;
// Customers, opponents and the other parties; Select, the card button and
// no clear button.
constexpr int EveryPartyKind = 1275;
constexpr int PersonSearchButtons = 518;

// The user's own ledger account, read when the action runs.
TVellActionRoute actionsOwnLedgerMoves()
{
    TVellActionRoute route = Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowOneLGMoves, 0);
    route.run = [](const TVell_Routes &routes, const QString &caption) {
        routes.Ledger.Vell_ShowOneLGMoves.Run(caption, Vell_UserLedgerAccount());
    };
    return route;
}

QKeySequence actionsKey(int combination)
{
    return QKeySequence(combination);
}

// A "%s (%s)" caption of a record type and a framework word.
TVellActionDef actionsOfRecType(const QString &name, int recType, W word, TVellActionRoute route, int key = 0)
{
    return {.name = name, .recType = recType, .word = word, .key = actionsKey(key), .route = std::move(route)};
}

TVellActionDef actionsFixed(const QString &name, const QString &caption, TVellActionRoute route, int key = 0,
                            const QString &hint = {})
{
    return {.name = name, .caption = caption, .key = actionsKey(key), .route = std::move(route), .hint = hint};
}

TVellActionDef actionsCategory(const QString &name, int recType, int kind, const QString &hint = {})
{
    return {.name = name,
            .recType = recType,
            .route = Vell_ActionRoute(&TVell_PersonsRoutes::Vell_DefineVarCateg, kind),
            .hint = hint};
}

void actionsAddPersons(QList<TVellActionDef> &defs)
{
    defs << actionsOfRecType(u"NewCustL"_s, 1, W::NewRecord, Vell_ActionRoute(&TVell_PersonsRoutes::Vell_NewCustomer),
                             Qt::CTRL | Qt::SHIFT | Qt::Key_N)
         << actionsOfRecType(
                u"GetCustL"_s, 1, W::Find,
                Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowCustPicker, QString(), PickerButtons, NoCaller),
                Qt::CTRL | Qt::Key_F)
         << actionsOfRecType(u"SetOfCustL"_s, 1, W::Set,
                             Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowCustListOfSet, -1),
                             Qt::CTRL | Qt::SHIFT | Qt::Key_F)
         << actionsOfRecType(u"NewAntiL"_s, 2, W::NewRecord, Vell_ActionRoute(&TVell_PersonsRoutes::Vell_NewOpponent),
                             Qt::CTRL | Qt::ALT | Qt::Key_N)
         << actionsOfRecType(
                u"GetAntiL"_s, 2, W::Find,
                Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowAntiPicker, QString(), PickerButtons, NoCaller),
                Qt::CTRL | Qt::Key_E)
         << actionsOfRecType(u"SetOfAntiL"_s, 2, W::Set,
                             Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowAntiListOfSet, -1),
                             Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    const std::tuple<const char16_t *, int, int> lsp[] = {{u"AdminDepL", 5, 154},
                                                          {u"AdminEDIKL", 4, 155},
                                                          {u"AdminAdikL", 3, 152},
                                                          {u"AdminNotatorsL", 6, 153},
                                                          {u"AdminContactsL", 7, 160}};
    for (const auto &[name, recType, kind] : lsp)
        defs << actionsOfRecType(
            QString::fromUtf16(name), recType, W::Administration,
            Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowLspPicker, QString(), PickerButtons, kind, NoCaller));
    defs << TVellActionDef{.name = u"GetSynallAllL"_s,
                           .caption = u"Συναλλασσόμενοι (Ανεξάρτητα Είδους)"_s,
                           .word = W::Find,
                           .route = Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowPersonSearch, EveryPartyKind,
                                                     QString(), PersonSearchButtons, NoCaller)}
         << actionsFixed(u"DoPrExSynallL"_s, u"Εκτύπωση/Εξαγωγή Συναλλασσομένων"_s,
                         Vell_ActionRoute(&TVell_DocumentsRoutes::Vell_ShowPrExPersons, -1, -1))
         << actionsFixed(u"StudyCustEcoL"_s, u"Οικονομικά Πελατών /Αντιδίκων"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowStudCustEco));
}

void actionsAddCases(QList<TVellActionDef> &defs)
{
    defs << actionsOfRecType(u"NewCaseL"_s, 34, W::NewRecord,
                             Vell_ActionRoute(&TVell_CasesRoutes::Vell_ShowCaseCard, -1), Qt::CTRL | Qt::Key_N)
         << actionsOfRecType(u"GetCasesL"_s, 34, W::Find, Vell_ActionRoute(&TVell_RecordsRoutes::Vell_SelectCases),
                             Qt::CTRL | Qt::Key_Y)
         << actionsOfRecType(u"SetOfCasesL"_s, 34, W::Set,
                             Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowCaseListOfSet, -1),
                             Qt::CTRL | Qt::SHIFT | Qt::Key_Y)
         << actionsCategory(u"DoBaseCaseCategL"_s, 10300, 10300)
         << actionsOfRecType(u"GetEnergL"_s, 9, W::Find, Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowGetEnergAll),
                             Qt::CTRL | Qt::Key_K)
         << actionsOfRecType(u"SetOfEnergL"_s, 9, W::Set,
                             Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowEnergListOfSet, -1),
                             Qt::CTRL | Qt::SHIFT | Qt::Key_K)
         << actionsFixed(u"EnergofPeriodL"_s, u"Ενέργειες Περιόδου"_s,
                         Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowCurrEnerg), Qt::CTRL | Qt::Key_H)
         << actionsFixed(u"EnergOfPeriodAutoL"_s, u"Ενέργειες Περιόδου (Εκκίνηση Εφαρμογής)"_s,
                         Vell_ActionRoute(&TVell_RecordsRoutes::Vell_AutoShowCurrEnerg),
                         Qt::CTRL | Qt::SHIFT | Qt::Key_H)
         << actionsFixed(u"StudyTimeSynL"_s, u"Υπολογισμός Απασχόλησης"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowStudyApasx))
         << actionsFixed(u"DisplayDiaryL"_s, u"Ημερολόγιο"_s, Vell_ActionRoute(&TVell_DiaryRoutes::Vell_ShowDiary),
                         Qt::CTRL | Qt::Key_D);
}

void actionsAddHelpTables(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"Def_EnTypesL"_s, u"Είδη Ενεργειών"_s,
                         Vell_ActionRoute(&TVell_PersonsRoutes::Vell_DefineEnTypes), Qt::CTRL | Qt::Key_3);
    const std::tuple<const char16_t *, int, int> categories[] = {
        {u"DoCustomerIdiotL", 903, 3}, {u"DoLegalTypesL", 902, 2}, {u"DoCountriesL", 901, 1},
        {u"DoDebitKindL", 910, 10},    {u"DoEpagL", 904, 4},       {u"DoSetCategL", 911, 11},
        {u"DoDeptL", 907, 7},          {u"DoCourtLevelL", 906, 6}, {u"DoCourtCategL", 913, 13},
        {u"DoLandRegCategL", 912, 12}};
    for (const auto &[name, recType, kind] : categories)
        defs << actionsCategory(QString::fromUtf16(name), recType, kind);
    const std::tuple<const char16_t *, int, int> properties[] = {{u"DopropertiesTypesL", 915, 15},
                                                                 {u"DoOwnTypesL", 914, 14},
                                                                 {u"DoPropbarhTypesL", 916, 16},
                                                                 {u"DoTypoiEggrafeaBaronL", 917, 17}};
    for (const auto &[name, recType, kind] : properties) {
        QString caption;
        Vell_Get_RecTypeCaption(recType, caption);
        defs << actionsCategory(QString::fromUtf16(name), recType, kind, caption);
    }
    defs << actionsOfRecType(u"DoCourtsL"_s, 24, W::NoWord, Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowCourts))
         << actionsOfRecType(u"DotaxOffL"_s, 25, W::NoWord, Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowTaxOffices))
         << actionsOfRecType(u"DoLandRegL"_s, 59, W::NoWord, Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowLandRegs));
}

void actionsAddCollection(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoAllYpCollectionL"_s, u"Κατάλογος Υποθέσεων Collection (Set)"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowAllYpColl, -1), Qt::Key_F10)
         << actionsFixed(u"DoDispColl_SpecMovesL"_s, u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCollCasesSpecMoves, -1),
                         Qt::CTRL | Qt::Key_F10)
         << actionsFixed(u"DoDisplayCollProcessL"_s, u"Εξέλιξη Είσπραξης Υποθέσεων"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCollProcess), Qt::SHIFT | Qt::Key_F10)
         << actionsFixed(u"AssignCaseSet2UserL"_s, u"Ανάθεση Set Υποθέσεων σέ Χειριστή"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCaseSetToUser))
         << actionsFixed(u"DoCasesPartL"_s, u"Επιμερισμός Υποθέσεων σε Χειριστές"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCasesPart2Users, -1))
         << actionsFixed(u"CollCaseSetDispL"_s, u"Κατάλογος Set Εγγραφών Υποθέσεων"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCollCaseSetDisp))
         << actionsFixed(u"CollSettingsL"_s, u"Παράμετροι"_s,
                         Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCollSettings), 0,
                         u"Παράμετροι Collection"_s)
         << actionsOfRecType(u"SelPropL"_s, 63, W::NoWord,
                             Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowSelProp))
         << actionsOfRecType(u"SelRealEstateL"_s, 65, W::NoWord,
                             Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowSelRealEstate))
         << actionsOfRecType(u"DoSetPropL"_s, 63, W::Set,
                             Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowAllProp, -1, -1))
         << actionsOfRecType(u"DoSetRealEstateL"_s, 65, W::Set,
                             Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowAllRealEstate, -1, -1))
         << actionsOfRecType(u"FindCVRPL"_s, 66, W::NoWord, Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowAllCVRP));
    for (const int code : {140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 160, 170, 174, 901, 902, 903})
        defs << TVellActionDef{.name = u"DefCollCodes%1L"_s.arg(code),
                               .creditor = code,
                               .route = Vell_ActionRoute(&TVell_CollectionRoutes::Vell_ShowCollCustEnTypes, code)};
}

void actionsAddExtensions(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DefineLGAccL"_s, u"Ορισμός Λογαριασμών"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowLGAccounts))
         << actionsFixed(u"OneLGMovesL"_s, u"Ατομικές Κινήσεις"_s, actionsOwnLedgerMoves(), Qt::CTRL | Qt::Key_7)
         << actionsFixed(u"DoNewLGDocL"_s, u"Νέα Κίνηση Λογιστικής (Πράξη)"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowNewLGDoc), Qt::CTRL | Qt::Key_8)
         << actionsFixed(u"GetLGMovesL"_s, u"Κινήσεις Λογαριασμών"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowGetLGMoves), Qt::CTRL | Qt::Key_9)
         << actionsFixed(u"PrLGMovesL"_s, u"Εκτυπώσεις Λογιστικής"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowPrExLGMoves), Qt::CTRL | Qt::SHIFT | Qt::Key_9)
         << actionsFixed(u"CreateCustAccMovesL"_s, u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowCreateCustDebits))
         << actionsFixed(u"LGSettingsL"_s, u"Ρυθμίσεις"_s, Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowLGSettings),
                         0, u"Παράμετροι Λογιστικής"_s)
         << actionsFixed(u"DoLGPeriodsL"_s, u"Οικ.Περίοδοι"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowLGPeriods), 0,
                         u"Εμφάνιση Λογιστικών Περιόδων\nΔημιουργία Νέας Λογιστ.Περιόδου"_s)
         << actionsFixed(u"KthmaDeclDispL"_s, u"Εύρεση Δηλώσεων Κτηματολογίου"_s,
                         Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowKthmaSelDecl),
                         Qt::CTRL | Qt::SHIFT | Qt::Key_D)
         << actionsFixed(u"KthmaSettingsL"_s, u"Ρυθμίσεις"_s,
                         Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowKthmaSettings), 0,
                         u"Παράμετροι Κτηματολογίου"_s)
         << actionsFixed(u"KthmaDirectorsL"_s, u"Δ/ντές Κατ/των"_s,
                         Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowKthmaDirectors), 0,
                         u"Στοιχεία Δ/ντών Τραπεζ.Κατ/των"_s)
         << actionsFixed(u"KthmaAllPlhrexL"_s, u"Πληρεξούσιοι"_s,
                         Vell_ActionRoute(&TVell_PropertyRoutes::Vell_ShowKthmaAllPlhrex), 0,
                         u"Στοιχεία Πληρεξουσίων Γραφείου"_s)
         << actionsFixed(u"DispExtensionsParamsL"_s, u"Παράμετροι Επεκτάσεων"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowExtSettings))
         << actionsFixed(u"Enshma_SettingsL"_s, u"Παράμετροι"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowEnshmaSettings), 0, u"Παράμετροι Ένσήμων"_s)
         << actionsFixed(u"Enshma_DocsL"_s, u"Αγορές"_s, Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowEnshmaDocs), 0,
                         u"Αγορές Ενσήμων"_s)
         << actionsFixed(u"Enshma_TotalsL"_s, u"Σύνολα"_s, Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowEnshmaTotals),
                         0, u"Σύνολα Ενσήμων"_s)
         << actionsFixed(u"Enshma_newDocL"_s, u"Νέα Αγορά"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowOneEnshmaDoc, -1), 0, u"Νέα Αγορά Ενσήμων"_s)
         << actionsFixed(u"Dikogr_SettingsL"_s, u"Παράμετροι"_s,
                         Vell_ActionRoute(&TVell_DocumentsRoutes::Vell_ShowDikogSettings), 0,
                         u"Παράμετροι Δημιουργίας Δικογράφων"_s)
         << actionsFixed(u"Dikogr_DefTypesL"_s, u"Ορισμός Τύπων"_s,
                         Vell_ActionRoute(&TVell_DocumentsRoutes::Vell_ShowAutoDocTypes), 0,
                         u"Ορισμός Τύπων Δικογράφων \nπρος Δημιουργία"_s)
         << actionsFixed(u"ELTAReportL"_s, u"Αναφορές ΕΛΤΑ"_s,
                         Vell_ActionRoute(&TVell_DocumentsRoutes::Vell_ShowEltaReports))
         << actionsFixed(u"ELTASetDateL"_s, u"Ημερομηνία ΕΛΤΑ"_s,
                         Vell_ActionRoute(&TVell_DocumentsRoutes::Vell_ShowEltaSetDate), 0,
                         u"Ανάθεση Ημερομηνίας\nΑποστολής βάση Κωδικού ΕΛΤΑ"_s);
}

void actionsAddRest(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoSimpleTokoiL"_s, u"Υπολογισμός Τόκων Υπερημερίας"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowMTokoi))
         << actionsFixed(u"DoComplexTokoiL"_s, u"Σύνθετος Υπολογισμός Τόκων"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowMTokoiPlus, QString(), QString()))
         << actionsFixed(u"DefineApplL"_s, u"Ορισμός Εξωτ.Εφαρμογών"_s,
                         Vell_ActionRoute(&TVell_ShellRoutes::Vell_ShowCompanionPrograms))
         << actionsFixed(u"DoExtRemote1L"_s, u"Εκτέλεση AeroAdmin"_s, {}, 0, u"AeroAdmin"_s)
         << actionsFixed(u"DoExtRemote2L"_s, u"Εκτέλεση AnyDesk"_s, {}, 0, u"AnyDesk"_s)
         << actionsFixed(u"DoHelpL"_s, u"Βοήθεια"_s, {}, Qt::Key_F1)
         << actionsFixed(u"DoChronoL"_s, u"Χρονομετρητές"_s, Vell_ActionRoute(&TVell_LedgerRoutes::Vell_NewChrono))
         << actionsFixed(u"DoCalcLimDatesL"_s, u"Υπολογισμός Προθεσμιών"_s,
                         Vell_ActionRoute(&TVell_DiaryRoutes::Vell_ShowCalcDateLimits))
         << actionsFixed(u"DoLocalSettingsL"_s, u"Τοπικές Ρυθμίσεις"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowLocSettings));
}

void actionsAddAdministration(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoAdminRolesL"_s, u"Ρόλοι Χειριστών"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowAllRoles))
         << actionsOfRecType(u"DoAdminusersL"_s, 18, W::NoWord,
                             Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowAllUsers))
         << actionsFixed(u"DoPriceListL"_s, u"Διαχείριση Τιμοκαταλόγων"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowListPrices))
         << actionsFixed(u"DoBackUpL"_s, u"Λήψη Αντιγράφων Ασφαλείας"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowBackup))
         << actionsFixed(u"DoHolDefL"_s, u"Ορισμός Αργιών"_s, Vell_ActionRoute(&TVell_DiaryRoutes::Vell_ShowHolDef))
         << actionsFixed(u"DoHoliDaysL"_s, u"Ημερολόγιο Αργιών"_s,
                         Vell_ActionRoute(&TVell_DiaryRoutes::Vell_ShowHolCalendar))
         << actionsFixed(u"DoApplGenSettingsL"_s, u"Γενικές Ρυθμίσεις Εφαρμογής"_s,
                         Vell_ActionRoute(&TVell_ShellRoutes::Vell_ShowGenSettings))
         << actionsFixed(u"DoUserDefL"_s, u"Οριζόμενα Πεδία"_s,
                         Vell_ActionRoute(&TVell_PersonsRoutes::Vell_ShowUsrDefine))
         << actionsFixed(u"DoUserDefSetsL"_s, u"Εναλλακτικές Ονομασίες γιά Οριζόμενα Πεδία"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowUserDefSets))
         << actionsFixed(u"DoSetDefStdFieldsL"_s, u"Έλεγχος Πρόσβασης Σταθερών Πεδίων"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowDefStdFields))
         << actionsFixed(u"DoSeiresDefL"_s, u"Ορισμός Ακολουθιών Ενεργειών"_s,
                         Vell_ActionRoute(&TVell_DiaryRoutes::Vell_ShowDefSeires))
         << actionsFixed(u"DoSetActionsL"_s, u"Λειτουργίες Set Εγγραφών"_s,
                         Vell_ActionRoute(&TVell_RecordsRoutes::Vell_ShowSetActions))
         << actionsFixed(u"DoDebugL"_s, u"SQL Debugger"_s, Vell_ActionRoute(&TVell_ScriptingRoutes::Oxal_ShowDebugForm))
         << actionsFixed(u"DoToolBoxL"_s, u"ToolBox"_s, Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowToolBox))
         << actionsFixed(u"DoScriptL"_s, u"ZephScript Editor"_s,
                         Vell_ActionRoute(&TVell_ScriptingRoutes::Vell_ShowApplScript, 255))
         << actionsFixed(u"RunOnlyScriptL"_s, u"Εκτέλεση Zeph Script"_s,
                         Vell_ActionRoute(&TVell_ScriptingRoutes::Vell_ShowApplScript, 0))
         << actionsFixed(u"DoEditApplScriptInMenuL"_s, u"Μεταβολή Script Εφαρμογής"_s,
                         Vell_ActionRoute(&TVell_ScriptingRoutes::Vell_ShowScriptRec));
}

void actionsAddToolBox(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoMergePersonsL"_s, u"...Προσώπων"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowMergePersons), 0,
                         u"Συγχώνευση Προσώπων"_s)
         << actionsFixed(u"DoMergeDoyDikastL"_s, u"...Δικ/ρίων, ΔΟΥ κλπ"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowMergeDoyDikast), 0,
                         u"Συγχώνευση Δικαστηρίων, Δ.Ο.Υ. και Υποθηκοφυλακείων"_s)
         << actionsFixed(u"DoMergeCasesL"_s, u"...Υποθέσεων"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowMergeCases), 0,
                         u"Συγχώνευση Υποθέσεων"_s)
         << actionsFixed(u"DoMergeEnergL"_s, u"...Ενεργειών"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowMergeEnTypes), 0,
                         u"Συγχώνευση / Αλλαγή Είδους Ενεργειών"_s)
         << actionsFixed(u"DoMassDel_MovesL"_s, u"Μαζ.Δγρ.Ενεργειών"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowMassDelete), 0,
                         u"Μαζική Διαγραφή Ενεργειών\nή Πράξεων Λογιστικής"_s)
         << actionsFixed(u"DoDrevikPCentByThemeL"_s, u"Ανάθεση % Έκβασης"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowSetPCByTheme))
         << actionsFixed(u"DoDrevikRestActL"_s, u"Λοιπές Εργασίες"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowSetPCByTheme))
         << actionsFixed(u"DoDrevik_USerToEdikL"_s, u"Αντικ/ση Χειριστή σε Εξωτ.Δικ/ρο"_s,
                         Vell_ActionRoute(&TVell_AdministrationRoutes::Vell_ShowUserToEdik))
         << actionsFixed(u"DoLastSynallL"_s, u"Συναλλασσόμενοι"_s,
                         Vell_ActionRoute(&TVell_CasesRoutes::Vell_ShowLastPersons))
         << actionsFixed(u"DoLastCasesL"_s, u"Υποθέσεις"_s, Vell_ActionRoute(&TVell_CasesRoutes::Vell_ShowLastCases))
         << actionsFixed(u"DoLastCasesEnergL"_s, u"Κινήσεις Υποθέσεων"_s,
                         Vell_ActionRoute(&TVell_CasesRoutes::Vell_ShowLastCaseActions))
         << actionsFixed(u"DoLastLGDocsL"_s, u"Κινήσεις Λογιστικής"_s,
                         Vell_ActionRoute(&TVell_LedgerRoutes::Vell_ShowLastLGDocs));
    // Declared for the panels' buttons and the base window; they do nothing here.
    for (const QString &name : {u"DoChangeDocFolderL"_s, u"DoChangeEnTypeL"_s, u"DoCheckDocExistL"_s,
                                u"DoMoveThreadL"_s, u"Dikogr_MakeL"_s, u"DoLastRecsL"_s, u"DoGenSettingsL"_s,
                                u"DoLastDocsL"_s, u"DoLastLTGL"_s, u"CiCompLoclPrintersL"_s, u"DoTaxOfficesL"_s})
        defs << TVellActionDef{.name = name};
}

QList<TVellActionDef> actionsBuildAll()
{
    QList<TVellActionDef> defs;
    actionsAddPersons(defs);
    actionsAddCases(defs);
    actionsAddHelpTables(defs);
    actionsAddCollection(defs);
    actionsAddExtensions(defs);
    actionsAddRest(defs);
    actionsAddAdministration(defs);
    actionsAddToolBox(defs);
    return defs;
}

QString actionsWordText(W word)
{
    switch (word) {
    case W::Find:
        return Oxal_Texts.common.find;
    case W::Set:
        return Oxal_Texts.common.set;
    case W::NewRecord:
        return Oxal_Texts.common.newRecord;
    case W::Administration:
        return Oxal_Texts.common.administration;
    case W::NoWord:
        break;
    }
    return {};
}

} // namespace

int Vell_UserLedgerAccount()
{
    // The user look-up leaves the user's ledger account in this slot.
    constexpr int ledgerAccountSlot = 4;
    const bool known = User_Info && Get_UserName(User_Info->User_id) != u"???"_s;
    return known && Appl_Info ? Appl_Info->Var_Arr[ledgerAccountSlot].toInt() : 0;
}

const QList<TVellActionDef> &Vell_ApplMainActionDefs()
{
    static const QList<TVellActionDef> defs = actionsBuildAll();
    return defs;
}

QString Vell_ActionCaption(const TVellActionDef &def)
{
    QString caption = def.caption;
    if (def.recType != 0)
        Vell_Get_RecTypeCaption(def.recType, caption);
    if (def.creditor != 0 && Vell_ApplInfo && Vell_ApplInfo->Holders_Info.Get_CollCreditor_Descr_Holder)
        caption = Vell_ApplInfo->Holders_Info.Get_CollCreditor_Descr_Holder(def.creditor);
    if (def.word != W::NoWord)
        caption = Vell_WithTexts(u"%s (%s)"_s, {caption, actionsWordText(def.word)});
    return caption;
}
