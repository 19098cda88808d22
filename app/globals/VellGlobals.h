#pragma once

#include <OxalGlobals.h>

#include "Vell_UserRights.h"

#include <Ek_UDF.h>
#include <OxalStrHlder.h>

#include <QList>
#include <QPixmap>

#include <array>
#include <map>
#include <memory>

class TOxalDataSet;
class TOxalImageList;
struct TVell_FormScript;

// The stored row of the stamp proposal script.
inline constexpr int Vell_StampProposalCategory = 2;
inline const QString Vell_StampProposalCode = QStringLiteral("001");

// The product's globals form: the in-memory cache of every help table, made
// once at start-up and stored in Appl_Info->Appl_GlobalsForm. Designed tables
// have fixed columns (filled through the column maps of the loaders); the
// others take their columns from the query that fills them. Windows only read
// these tables; the loaders, the settings cache, the rights step and the
// field dictionary change them.
class TVellGlobF : public TOxalGlobF
{
    Q_OBJECT

public:
    explicit TVellGlobF(QObject *parent = nullptr);
    ~TVellGlobF() override;

    // Not found: "???", Var_Arr[0] = -1 and the other slots of the row cleared.
    QString Get_UserName_ByID_Method(int id) override;
    QString Get_RoleName_ByID_Method(int id) override;
    QString Get_TaxOffice_ByID_Method(int id) override;
    QString Get_RecSetType_ByID_Method(int id) override;
    // The caption, kind, level and attributes of the field `key` (a name,
    // ROLE__NAME or NAME;TABLE) under the set of labels `par1`.
    bool Get_FieldDescr_Method(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr,
                               int &ilevel, int &udefid, bool &IsActive, int par1, int par2) override;

    TOxalDataSet *const ETypesT;
    TOxalDataSet *const MplT;
    TOxalDataSet *const EnshmaTypesT;
    TOxalDataSet *const LGAccT;
    TOxalDataSet *const LgPerT;
    TOxalDataSet *const RTScriptsT;
    TOxalDataSet *const CCET;
    TOxalDataSet *const CrossCCET;
    TOxalDataSet *const ProDefT;
    TOxalDataSet *const ProDefDetT;
    TOxalDataSet *const PriceListsT;
    TOxalDataSet *const PriceListsDetT;
    TOxalDataSet *const CollCaseAggrT;
    TOxalDataSet *const UDSetsT;
    TOxalDataSet *const UDSetDetT;

    // Copies of the labels table made by the field restrictions: the fields
    // under detailed control, and one table per label group.
    TOxalDataSet *const UCaseT;
    TOxalDataSet *const UCustT;
    TOxalDataSet *const UAntiT;
    TOxalDataSet *const UEdikT;
    TOxalDataSet *const UAdikT;
    TOxalDataSet *const USymbT;
    TOxalDataSet *const UContT;
    TOxalDataSet *const UDepT;
    TOxalDataSet *const UAntiklT;
    TOxalDataSet *const UUserT;
    TOxalDataSet *const RestricT;
    TOxalDataSet *const URestT;
    TOxalDataSet *const UEconomT;
    TOxalDataSet *const URelFilesT;

    // The logged-in user's restriction texts and standard-field rights.
    TVell_CurrUserRights CurrUserRights;

    // The label group (UL_ID div 1000) the group filter of UsrLekT admits.
    int UsrAskedTable = 0;
    bool UsrLekTFilterRecord_byTable(const TOxalDataSet &table) const;
    bool UsrLekTFilterRecord_byRestriction(const TOxalDataSet &table) const;

    // The ledger's document categories, a fixed table filled at the end of
    // every full load (Vell_Fill_Comm1T), sorted on CU_TREEKOD.
    TOxalDataSet *const Comm1T;
    // A second cursor over CrossCCET's rows that passes the links of one
    // creditor action code of one creditor: the windows that use it set the
    // two values and refresh its filter. The creditor-code loaders detach it
    // while they refill CrossCCET and attach it again.
    TOxalDataSet *const FltCrossCCET;
    int CCCET_ID_ForFiltering = 0;
    int CCCET_EXTCUST_ForFiltering = 0;
    bool FltCrossCCETFilterRecord(const TOxalDataSet &table) const;
    void AttachFltCrossCCET();
    void DetachFltCrossCCET();

    // The rights by action type of the logged-in user (Vell_EnTypeRights.h),
    // rebuilt by every load of the action types.
    TOxalDataSet *const EnTypesRestrT;

    // The small pictures of buttons, tool bars, menus and notices, 16 by
    // 16, and the large ones, 32 by 32, at the indexes of Vell_ApplImages.h.
    // Filled once the program's windows can draw.
    TOxalImageList *const MainImList;
    TOxalImageList *const BigImList;
    // Fills both lists and the change mark.
    void FillBigImList();
    // The mark of a changed row in the rights grids, 12 by 12.
    QPixmap ChangedPicture;
    // The pictures of the formatting tool bars, 16 by 16, by the indexes
    // of TOxalFormattedEdit::SetImages; filled with the large ones.
    TOxalImageList *const EditIm;
    void FillEditIm();

    // The form-script cache: one script object per window kind that can carry
    // a script (stored under category kind + 100000, code "DEFAULT"). A window
    // keeps the object it got; it outlives a reread or a deleted row.
    static int Get_FS_ArrayIdx_ByForm(int ACateg, const QString &ACode);
    // The object of window kind `AParam`, its source read when it was marked
    // for rereading; none when the kind has no slot or no stored row.
    std::shared_ptr<TVell_FormScript> Get_Needed_FormScript(int AParam);
    void FormScript_IsChanged(int AParam);
    void AllFormScripts_AreChanged();

    // The creditor scripts of the action card's auxiliary form: one script
    // object per creditor code, its source from the cached row of category 1
    // and code creditor + 4000. Its Tag is its loaded mark: MustReread
    // makes the next request read and compile the source again.
    static bool Is_CreditorScriptCode(int creditor);
    // One of the external creditors, not an own-company flag.
    static bool Is_ExternalCreditorScriptCode(int creditor);
    // None for a code without an object or without a stored row.
    std::shared_ptr<TVell_FormScript> Get_Needed_CreditorScript(int creditor);
    // Any stored script may be one of them: every object is read again.
    void CreditorScripts_AreChanged();

    // The stamp proposal that every stamps window runs: one script object,
    // its source from the cached row of category 2 and code "001" (none
    // without that row). Its Tag is its compiled mark; the stored scripts'
    // reloads and the stamp settings' store mark it for reading and
    // compiling again.
    std::shared_ptr<TVell_FormScript> OneEnEnshmaScript();
    void OneEnEnshmaScript_IsChanged();
    // The cached source of the stored script of the category and code, empty
    // without that row.
    QString StoredScriptSource(int category, const QString &code) const;

    // The template functions every RTF document of the program can call.
    TEkUDFList RTF_LIB;
    // Interest rates in words, in capitals with their unit: "μηδεν", "και",
    // "εκατοστα", neuter, nominative until a call asks otherwise.
    TOxalNumVerbal EpitokioVerbal;

    // The bits of FindFileC.Tag: log each folder entered to the failures
    // log; collect every match instead of stopping at the first.
    enum TFindFileFlags { FindFileLogFolders = 1, FindFileAllMatches = 0x100 };
    // The folders where the last search found its file, in the order found,
    // and the latest of them.
    TOxalStrHolder FilesSH;
    QString LastFoundFolder;
    void FindFileCSearchBegin();
    void FindFileCFileMatch(const QString &folder);
    void FindFileCFolderChange(const QString &folder);

private:
    void defineLookupTables();
    void connectFileSearch();

    std::array<std::shared_ptr<TVell_FormScript>, 7> m_formScripts;
    std::map<int, std::shared_ptr<TVell_FormScript>> m_creditorScripts;
    std::shared_ptr<TVell_FormScript> m_oneEnEnshmaScript;
};

// Appl_Info->Appl_GlobalsForm as the product's form, or nullptr.
TVellGlobF *Vell_GlobalsForm();
