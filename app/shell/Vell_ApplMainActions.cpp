#include "Vell_ApplMainActions.h"

#include "Vell_ApplInfo.h"
#include "Vell_RecTypes.h"
#include "Vell_WithTexts.h"

#include <Oxal_FrameworkTexts.h>

using namespace Qt::StringLiterals;

namespace {

using W = TVellActionDef::TWord;

constexpr int NoCaller = 0;
constexpr int PickerButtons = 14;

QKeySequence actionsKey(int combination)
{
    return QKeySequence(combination);
}

// A "%s (%s)" caption of a record type and a framework word.
TVellActionDef actionsOfRecType(const QString &name, int recType, W word, const QString &routine,
                                 const QVariantList &args = {}, int key = 0)
{
    return {.name = name, .recType = recType, .word = word, .key = actionsKey(key), .routine = routine, .args = args};
}

TVellActionDef actionsFixed(const QString &name, const QString &caption, const QString &routine,
                             const QVariantList &args = {}, int key = 0, const QString &hint = {})
{
    return {.name = name, .caption = caption, .key = actionsKey(key), .routine = routine, .args = args, .hint = hint};
}

TVellActionDef actionsCategory(const QString &name, int recType, int kind, const QString &hint = {})
{
    return {.name = name, .recType = recType, .routine = u"Vell_DefineVarCateg"_s, .args = {kind}, .hint = hint};
}

void actionsAddPersons(QList<TVellActionDef> &defs)
{
    const QVariantList picker = {QString(), PickerButtons, NoCaller};
    defs << actionsOfRecType(u"NewCustL"_s, 1, W::NewRecord, u"Vell_NewCustomer"_s, {}, Qt::CTRL | Qt::SHIFT | Qt::Key_N)
          << actionsOfRecType(u"GetCustL"_s, 1, W::Find, u"Vell_ShowCustPicker"_s, picker, Qt::CTRL | Qt::Key_F)
          << actionsOfRecType(u"SetOfCustL"_s, 1, W::Set, u"Vell_ShowCustListOfSet"_s, {-1}, Qt::CTRL | Qt::SHIFT | Qt::Key_F)
          << actionsOfRecType(u"NewAntiL"_s, 2, W::NewRecord, u"Vell_NewOpponent"_s, {}, Qt::CTRL | Qt::ALT | Qt::Key_N)
          << actionsOfRecType(u"GetAntiL"_s, 2, W::Find, u"Vell_ShowAntiPicker"_s, picker, Qt::CTRL | Qt::Key_E)
          << actionsOfRecType(u"SetOfAntiL"_s, 2, W::Set, u"Vell_ShowAntiListOfSet"_s, {-1}, Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    const std::tuple<const char16_t *, int, int> lsp[] = {{u"AdminDepL", 5, 154}, {u"AdminEDIKL", 4, 155},
                                                          {u"AdminAdikL", 3, 152}, {u"AdminNotatorsL", 6, 153},
                                                          {u"AdminContactsL", 7, 160}};
    for (const auto &[name, recType, kind] : lsp)
        defs << actionsOfRecType(QString::fromUtf16(name), recType, W::Administration, u"Vell_ShowLspPicker"_s,
                                  {kind, PickerButtons});
    defs << TVellActionDef{.name = u"GetSynallAllL"_s, .caption = u"Συναλλασσόμενοι (Ανεξάρτητα Είδους)"_s,
                             .word = W::Find, .routine = u"Vell_ShowPersonSearch"_s, .args = {1275, QString(), 518}}
          << actionsFixed(u"DoPrExSynallL"_s, u"Εκτύπωση/Εξαγωγή Συναλλασσομένων"_s, u"Vell_ShowPrExPersons"_s, {-1, -1})
          << actionsFixed(u"StudyCustEcoL"_s, u"Οικονομικά Πελατών /Αντιδίκων"_s, u"Vell_ShowStudCustEco"_s);
}

void actionsAddCases(QList<TVellActionDef> &defs)
{
    defs << actionsOfRecType(u"NewCaseL"_s, 34, W::NewRecord, u"Vell_ShowCaseCard"_s, {-1}, Qt::CTRL | Qt::Key_N)
          << actionsOfRecType(u"GetCasesL"_s, 34, W::Find, u"Vell_SelectCases"_s, {}, Qt::CTRL | Qt::Key_Y)
          << actionsOfRecType(u"SetOfCasesL"_s, 34, W::Set, u"Vell_ShowCaseListOfSet"_s, {-1}, Qt::CTRL | Qt::SHIFT | Qt::Key_Y)
          << actionsCategory(u"DoBaseCaseCategL"_s, 10300, 10300)
          << actionsOfRecType(u"GetEnergL"_s, 9, W::Find, u"Vell_ShowGetEnergAll"_s, {}, Qt::CTRL | Qt::Key_K)
          << actionsOfRecType(u"SetOfEnergL"_s, 9, W::Set, u"Vell_ShowEnergListOfSet"_s, {-1, -1}, Qt::CTRL | Qt::SHIFT | Qt::Key_K)
          << actionsFixed(u"EnergofPeriodL"_s, u"Ενέργειες Περιόδου"_s, u"Vell_ShowCurrEnerg"_s, {}, Qt::CTRL | Qt::Key_H)
          << actionsFixed(u"EnergOfPeriodAutoL"_s, u"Ενέργειες Περιόδου (Εκκίνηση Εφαρμογής)"_s, u"Vell_AutoShowCurrEnerg"_s,
                          {}, Qt::CTRL | Qt::SHIFT | Qt::Key_H)
          << actionsFixed(u"StudyTimeSynL"_s, u"Υπολογισμός Απασχόλησης"_s, u"Vell_ShowStudyApasx"_s)
          << actionsFixed(u"DisplayDiaryL"_s, u"Ημερολόγιο"_s, u"Vell_ShowDiary"_s, {}, Qt::CTRL | Qt::Key_D);
}

void actionsAddHelpTables(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"Def_EnTypesL"_s, u"Είδη Ενεργειών"_s, u"Vell_DefineEnTypes"_s, {}, Qt::CTRL | Qt::Key_3);
    const std::tuple<const char16_t *, int, int> categories[] = {
        {u"DoCustomerIdiotL", 903, 3}, {u"DoLegalTypesL", 902, 2}, {u"DoCountriesL", 901, 1}, {u"DoDebitKindL", 910, 10},
        {u"DoEpagL", 904, 4},          {u"DoSetCategL", 911, 11},  {u"DoDeptL", 907, 7},      {u"DoCourtLevelL", 906, 6},
        {u"DoCourtCategL", 913, 13},   {u"DoLandRegCategL", 912, 12}};
    for (const auto &[name, recType, kind] : categories)
        defs << actionsCategory(QString::fromUtf16(name), recType, kind);
    const std::tuple<const char16_t *, int, int> properties[] = {{u"DopropertiesTypesL", 915, 15}, {u"DoOwnTypesL", 914, 14},
                                                                 {u"DoPropbarhTypesL", 916, 16},
                                                                 {u"DoTypoiEggrafeaBaronL", 917, 17}};
    for (const auto &[name, recType, kind] : properties) {
        QString caption;
        Vell_Get_RecTypeCaption(recType, caption);
        defs << actionsCategory(QString::fromUtf16(name), recType, kind, caption);
    }
    defs << actionsOfRecType(u"DoCourtsL"_s, 24, W::NoWord, u"Vell_ShowCourts"_s)
          << actionsOfRecType(u"DotaxOffL"_s, 25, W::NoWord, u"Vell_ShowTaxOffices"_s)
          << actionsOfRecType(u"DoLandRegL"_s, 59, W::NoWord, u"Vell_ShowLandRegs"_s);
}

void actionsAddCollection(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoAllYpCollectionL"_s, u"Κατάλογος Υποθέσεων Collection (Set)"_s, u"Vell_ShowAllYpColl"_s, {-1},
                          Qt::Key_F10)
          << actionsFixed(u"DoDispColl_SpecMovesL"_s, u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s,
                          u"Vell_ShowCollCasesSpecMoves"_s, {-1}, Qt::CTRL | Qt::Key_F10)
          << actionsFixed(u"DoDisplayCollProcessL"_s, u"Εξέλιξη Είσπραξης Υποθέσεων"_s, u"Vell_ShowCollProcess"_s, {},
                          Qt::SHIFT | Qt::Key_F10)
          << actionsFixed(u"AssignCaseSet2UserL"_s, u"Ανάθεση Set Υποθέσεων σέ Χειριστή"_s, u"Vell_ShowCaseSetToUser"_s)
          << actionsFixed(u"DoCasesPartL"_s, u"Επιμερισμός Υποθέσεων σε Χειριστές"_s, u"Vell_ShowCasesPart2Users"_s, {-1})
          << actionsFixed(u"CollCaseSetDispL"_s, u"Κατάλογος Set Εγγραφών Υποθέσεων"_s, u"Vell_ShowCollCaseSetDisp"_s)
          << actionsFixed(u"CollSettingsL"_s, u"Παράμετροι"_s, u"Vell_ShowCollSettings"_s, {}, 0, u"Παράμετροι Collection"_s)
          << actionsOfRecType(u"SelPropL"_s, 63, W::NoWord, u"Vell_ShowSelProp"_s, {QString()})
          << actionsOfRecType(u"SelRealEstateL"_s, 65, W::NoWord, u"Vell_ShowSelRealEstate"_s, {QString()})
          << actionsOfRecType(u"DoSetPropL"_s, 63, W::Set, u"Vell_ShowAllProp"_s, {-1, -1})
          << actionsOfRecType(u"DoSetRealEstateL"_s, 65, W::Set, u"Vell_ShowAllRealEstate"_s, {-1, -1})
          << actionsOfRecType(u"FindCVRPL"_s, 66, W::NoWord, u"Vell_ShowAllCVRP"_s);
    for (const int code : {140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 160, 170, 174, 901, 902, 903})
        defs << TVellActionDef{.name = u"DefCollCodes%1L"_s.arg(code), .creditor = code,
                                 .routine = u"Vell_ShowCollCustEnTypes"_s, .args = {code}};
}

void actionsAddExtensions(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DefineLGAccL"_s, u"Ορισμός Λογαριασμών"_s, u"Vell_ShowLGAccounts"_s)
          << actionsFixed(u"OneLGMovesL"_s, u"Ατομικές Κινήσεις"_s, u"Vell_ShowOneLGMoves"_s, {}, Qt::CTRL | Qt::Key_7)
          << actionsFixed(u"DoNewLGDocL"_s, u"Νέα Κίνηση Λογιστικής (Πράξη)"_s, u"Vell_ShowNewLGDoc"_s, {}, Qt::CTRL | Qt::Key_8)
          << actionsFixed(u"GetLGMovesL"_s, u"Κινήσεις Λογαριασμών"_s, u"Vell_ShowGetLGMoves"_s, {}, Qt::CTRL | Qt::Key_9)
          << actionsFixed(u"PrLGMovesL"_s, u"Εκτυπώσεις Λογιστικής"_s, u"Vell_ShowPrExLGMoves"_s, {},
                          Qt::CTRL | Qt::SHIFT | Qt::Key_9)
          << actionsFixed(u"CreateCustAccMovesL"_s, u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s,
                          u"Vell_ShowCreateCustDebits"_s)
          << actionsFixed(u"LGSettingsL"_s, u"Ρυθμίσεις"_s, u"Vell_ShowLGSettings"_s, {}, 0, u"Παράμετροι Λογιστικής"_s)
          << actionsFixed(u"DoLGPeriodsL"_s, u"Οικ.Περίοδοι"_s, u"Vell_ShowLGPeriods"_s, {}, 0,
                          u"Εμφάνιση Λογιστικών Περιόδων\nΔημιουργία Νέας Λογιστ.Περιόδου"_s)
          << actionsFixed(u"KthmaDeclDispL"_s, u"Εύρεση Δηλώσεων Κτηματολογίου"_s, u"Vell_ShowKthmaSelDecl"_s, {},
                          Qt::CTRL | Qt::SHIFT | Qt::Key_D)
          << actionsFixed(u"KthmaSettingsL"_s, u"Ρυθμίσεις"_s, u"Vell_ShowKthmaSettings"_s, {}, 0,
                          u"Παράμετροι Κτηματολογίου"_s)
          << actionsFixed(u"KthmaDirectorsL"_s, u"Δ/ντές Κατ/των"_s, u"Vell_ShowKthmaDirectors"_s, {}, 0,
                          u"Στοιχεία Δ/ντών Τραπεζ.Κατ/των"_s)
          << actionsFixed(u"KthmaAllPlhrexL"_s, u"Πληρεξούσιοι"_s, u"Vell_ShowKthmaAllPlhrex"_s, {}, 0,
                          u"Στοιχεία Πληρεξουσίων Γραφείου"_s)
          << actionsFixed(u"DispExtensionsParamsL"_s, u"Παράμετροι Επεκτάσεων"_s, u"Vell_ShowExtSettings"_s)
          << actionsFixed(u"Enshma_SettingsL"_s, u"Παράμετροι"_s, u"Vell_ShowEnshmaSettings"_s, {}, 0, u"Παράμετροι Ένσήμων"_s)
          << actionsFixed(u"Enshma_DocsL"_s, u"Αγορές"_s, u"Vell_ShowEnshmaDocs"_s, {}, 0, u"Αγορές Ενσήμων"_s)
          << actionsFixed(u"Enshma_TotalsL"_s, u"Σύνολα"_s, u"Vell_ShowEnshmaTotals"_s, {}, 0, u"Σύνολα Ενσήμων"_s)
          << actionsFixed(u"Enshma_newDocL"_s, u"Νέα Αγορά"_s, u"Vell_ShowOneEnshmaDoc"_s, {-1}, 0, u"Νέα Αγορά Ενσήμων"_s)
          << actionsFixed(u"Dikogr_SettingsL"_s, u"Παράμετροι"_s, u"Vell_ShowDikogSettings"_s, {}, 0,
                          u"Παράμετροι Δημιουργίας Δικογράφων"_s)
          << actionsFixed(u"Dikogr_DefTypesL"_s, u"Ορισμός Τύπων"_s, u"Vell_ShowAutoDocTypes"_s, {}, 0,
                          u"Ορισμός Τύπων Δικογράφων \nπρος Δημιουργία"_s)
          << actionsFixed(u"ELTAReportL"_s, u"Αναφορές ΕΛΤΑ"_s, u"Vell_ShowEltaReports"_s)
          << actionsFixed(u"ELTASetDateL"_s, u"Ημερομηνία ΕΛΤΑ"_s, u"Vell_ShowEltaSetDate"_s);
}

void actionsAddRest(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoSimpleTokoiL"_s, u"Υπολογισμός Τόκων Υπερημερίας"_s, u"Vell_ShowMTokoi"_s)
          << actionsFixed(u"DoComplexTokoiL"_s, u"Σύνθετος Υπολογισμός Τόκων"_s, u"Vell_ShowMTokoiPlus"_s, {QString()})
          << actionsFixed(u"DefineApplL"_s, u"Ορισμός Εξωτ.Εφαρμογών"_s, u"Vell_ShowCompanionPrograms"_s)
          << actionsFixed(u"DoExtRemote1L"_s, u"Εκτέλεση AeroAdmin"_s, {}, {}, 0, u"AeroAdmin"_s)
          << actionsFixed(u"DoExtRemote2L"_s, u"Εκτέλεση AnyDesk"_s, {}, {}, 0, u"AnyDesk"_s)
          << actionsFixed(u"DoHelpL"_s, u"Βοήθεια"_s, {}, {}, Qt::Key_F1)
          << actionsFixed(u"DoChronoL"_s, u"Χρονομετρητές"_s, u"Vell_NewChrono"_s)
          << actionsFixed(u"DoCalcLimDatesL"_s, u"Υπολογισμός Προθεσμιών"_s, u"Vell_ShowCalcDateLimits"_s)
          << actionsFixed(u"DoLocalSettingsL"_s, u"Τοπικές Ρυθμίσεις"_s, u"Vell_ShowLocSettings"_s);
}

void actionsAddAdministration(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoAdminRolesL"_s, u"Ρόλοι Χειριστών"_s, u"Vell_ShowAllRoles"_s)
          << actionsOfRecType(u"DoAdminusersL"_s, 18, W::NoWord, u"Vell_ShowAllUsers"_s)
          << actionsFixed(u"DoPriceListL"_s, u"Διαχείριση Τιμοκαταλόγων"_s, u"Vell_ShowListPrices"_s)
          << actionsFixed(u"DoBackUpL"_s, u"Λήψη Αντιγράφων Ασφαλείας"_s, u"Vell_ShowBackup"_s)
          << actionsFixed(u"DoHolDefL"_s, u"Ορισμός Αργιών"_s, u"Vell_ShowHolDef"_s)
          << actionsFixed(u"DoHoliDaysL"_s, u"Ημερολόγιο Αργιών"_s, u"Vell_ShowHolCalendar"_s)
          << actionsFixed(u"DoApplGenSettingsL"_s, u"Γενικές Ρυθμίσεις Εφαρμογής"_s, u"Vell_ShowGenSettings"_s)
          << actionsFixed(u"DoUserDefL"_s, u"Οριζόμενα Πεδία"_s, u"Vell_ShowUsrDefine"_s)
          << actionsFixed(u"DoUserDefSetsL"_s, u"Εναλλακτικές Ονομασίες γιά Οριζόμενα Πεδία"_s, u"Vell_ShowUserDefSets"_s)
          << actionsFixed(u"DoSetDefStdFieldsL"_s, u"Έλεγχος Πρόσβασης Σταθερών Πεδίων"_s, u"Vell_ShowDefStdFields"_s)
          << actionsFixed(u"DoSeiresDefL"_s, u"Ορισμός Ακολουθιών Ενεργειών"_s, u"Vell_ShowDefSeires"_s)
          << actionsFixed(u"DoSetActionsL"_s, u"Λειτουργίες Set Εγγραφών"_s, u"Vell_ShowSetActions"_s)
          << actionsFixed(u"DoDebugL"_s, u"SQL Debugger"_s, u"Oxal_ShowDebugForm"_s)
          << actionsFixed(u"DoToolBoxL"_s, u"ToolBox"_s, u"Vell_ShowToolBox"_s)
          << actionsFixed(u"DoScriptL"_s, u"ZephScript Editor"_s, u"Vell_ShowApplScript"_s, {255})
          << actionsFixed(u"RunOnlyScriptL"_s, u"Εκτέλεση Zeph Script"_s, u"Vell_ShowApplScript"_s, {0})
          << actionsFixed(u"DoEditApplScriptInMenuL"_s, u"Μεταβολή Script Εφαρμογής"_s, u"Vell_ShowScriptRec"_s);
}

void actionsAddToolBox(QList<TVellActionDef> &defs)
{
    defs << actionsFixed(u"DoMergePersonsL"_s, u"...Προσώπων"_s, u"Vell_ShowMergePersons"_s, {}, 0, u"Συγχώνευση Προσώπων"_s)
          << actionsFixed(u"DoMergeDoyDikastL"_s, u"...Δικ/ρίων, ΔΟΥ κλπ"_s, u"Vell_ShowMergeDoyDikast"_s, {}, 0,
                          u"Συγχώνευση Δικαστηρίων, Δ.Ο.Υ. και Υποθηκοφυλακείων"_s)
          << actionsFixed(u"DoMergeCasesL"_s, u"...Υποθέσεων"_s, u"Vell_ShowMergeCases"_s, {}, 0, u"Συγχώνευση Υποθέσεων"_s)
          << actionsFixed(u"DoMergeEnergL"_s, u"...Ενεργειών"_s, u"Vell_ShowMergeEnTypes"_s, {}, 0,
                          u"Συγχώνευση / Αλλαγή Είδους Ενεργειών"_s)
          << actionsFixed(u"DoMassDel_MovesL"_s, u"Μαζ.Δγρ.Ενεργειών"_s, u"Vell_ShowMassDelete"_s, {}, 0,
                          u"Μαζική Διαγραφή Ενεργειών\nή Πράξεων Λογιστικής"_s)
          << actionsFixed(u"DoDrevikPCentByThemeL"_s, u"Ανάθεση % Έκβασης"_s, u"Vell_ShowSetPCByTheme"_s)
          << actionsFixed(u"DoDrevikRestActL"_s, u"Λοιπές Εργασίες"_s, u"Vell_ShowSetPCByTheme"_s)
          << actionsFixed(u"DoDrevik_USerToEdikL"_s, u"Αντικ/ση Χειριστή σε Εξωτ.Δικ/ρο"_s, u"Vell_ShowUserToEdik"_s)
          << actionsFixed(u"DoLastSynallL"_s, u"Συναλλασσόμενοι"_s, u"Vell_ShowLastPersons"_s)
          << actionsFixed(u"DoLastCasesL"_s, u"Υποθέσεις"_s, u"Vell_ShowLastCases"_s)
          << actionsFixed(u"DoLastCasesEnergL"_s, u"Κινήσεις Υποθέσεων"_s, u"Vell_ShowLastCaseActions"_s)
          << actionsFixed(u"DoLastLGDocsL"_s, u"Κινήσεις Λογιστικής"_s, u"Vell_ShowLastLGDocs"_s);
    // Declared for the panels' buttons and the base window; they do nothing here.
    for (const QString &name : {u"DoChangeDocFolderL"_s, u"DoChangeEnTypeL"_s, u"DoCheckDocExistL"_s, u"DoMoveThreadL"_s,
                                u"Dikogr_MakeL"_s, u"DoLastRecsL"_s, u"DoGenSettingsL"_s, u"DoLastDocsL"_s,
                                u"DoLastLTGL"_s, u"CiCompLoclPrintersL"_s, u"DoTaxOfficesL"_s})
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
    case W::Find: return Oxal_Texts.common.find;
    case W::Set: return Oxal_Texts.common.set;
    case W::NewRecord: return Oxal_Texts.common.newRecord;
    case W::Administration: return Oxal_Texts.common.administration;
    case W::NoWord: break;
    }
    return {};
}

} // namespace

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
