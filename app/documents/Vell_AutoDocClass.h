#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

class TEkRTF;
class TOxalDataSet;
class TOxalScript;
class TOxalScriptValue;

// One definition line of a fourth-generation document-template type.
struct TAutoDocDefItem
{
    int attr = 0;
    QString typestr;
    QString orgkey;
    QString descr;
    QString FnOrConst;
    QString FnParams;
    QString RowScript;
};

// One value row of a document: a definition's value, or one of its values
// for every opponent of the case (key and description numbered).
struct TAutoDocItem
{
    QString orgkey;
    QString typestr;
    QString key;
    QString byhand = QStringLiteral("0");
    QString descr;
    int AntiAA = -1;
    int AntiID = -1;
    int attr = 0;
    QVariant ValueVal;
};

// What the attribute of a definition (or of a row) says.
enum TAutoDocAttr {
    AutoDocAttrComputed = 0,
    AutoDocAttrPerOpponent = 1,
    AutoDocAttrNoRow = 2,       // a bit: every attribute that holds it makes no row
    AutoDocAttrOpponentConst = 3,
    AutoDocAttrLawyer = 16,
    AutoDocAttrLawyerConst = 18,
    AutoDocAttrSex = 128,
};

// The engine of a fourth-generation court document, for one document of
// one case: the value rows of the type's definitions (repeated for every
// opponent where a definition asks for it), their stored form (ADOC_DATA),
// the proposal of values by built-in functions and by the type script, and
// the report variables of the template. It owns no dataset, script or
// report: the composer opens and hands over the opponents of the case, their
// collection addresses and the case row, and owns the script and the report.
//
// The composer's order: the sources, Read_AutoDocType_Info,
// Load_Definitions, Create_DispData, SetDataStored and
// Fill_DispData_ByRestoredData; while the user works Init_Values,
// SetLawyerID, SetDataRowVal and Set_AntiSex; Prepare_Data4Store before a
// store; Apply_RepVars and Fill_VarsDisplayList before a fill.
class TAutoDocClass
{
public:
    TAutoDocClass();
    ~TAutoDocClass();
    TAutoDocClass(const TAutoDocClass &) = delete;
    TAutoDocClass &operator=(const TAutoDocClass &) = delete;

    // The sources the composer hands over.
    TOxalDataSet *AntiQ() const { return FAntiQ; }
    void SetAntiQ(TOxalDataSet *dataSet) { FAntiQ = dataSet; }
    TOxalDataSet *ScoQ() const { return FScoQ; }
    void SetScoQ(TOxalDataSet *dataSet) { FScoQ = dataSet; }
    TOxalDataSet *CaseQ() const { return FCaseQ; }
    void SetCaseQ(TOxalDataSet *dataSet) { FCaseQ = dataSet; }
    TEkRTF *DocRep() const { return FDocRep; }
    void SetDocRep(TEkRTF *report) { FDocRep = report; }
    TOxalScript *TheScript() const { return FTheScript; }
    void SetTheScript(TOxalScript *script) { FTheScript = script; }

    // The type, as Read_AutoDocType_Info copied it.
    int ADT_ID() const { return FADT_ID; }
    int ADT_EnCategID() const { return FADT_EnCategID; }
    const QString &ADT_Indication() const { return FADT_Indication; }
    const QString &ADT_Code() const { return FADT_Code; }
    const QString &ADT_TemplFName() const { return FADT_TemplFName; }
    const QString &ADT_Name() const { return FADT_Name; }
    const QStringList &FSCode() const { return FFSCode; }
    bool HasScript() const { return FHasScript; }
    // Replaces the type script's text; the next recalculation compiles it
    // once the script object was cleared.
    void SetFSCode(const QString &code);

    const QString &DataStored() const { return FDataStored; }
    void SetDataStored(const QString &text) { FDataStored = text; }
    const QStringList &VarsDisplayList() const { return FDispList; }

    int LawyerID() const { return FLawyerID; }
    // Stores the ID, updates LawyerDispName and writes the ID as the value
    // of the first lawyer row.
    void SetLawyerID(int id);
    const QString &LawyerDispName() const { return FlawyerDispName; }
    int CourtID() const { return FCourtID; }
    void SetCourtID(int id) { FCourtID = id; }
    int AntiCnt() const { return FAntiCnt; }
    // The sex code of opponent n (1-based), 0 until known.
    int AntiSex(int n) const;

    // Value rows, counted from 0.
    TAutoDocItem DataRow(int i) const { return FAutoDocData.at(i); }
    QVariant DataRowVal(int i) const { return FAutoDocData.at(i).ValueVal; }
    void SetDataRowVal(int i, const QVariant &value) { FAutoDocData[i].ValueVal = value; }
    int DataRowCnt() const { return int(FAutoDocData.size()); }

    // From the current row of a T_AUTODOC_TYPES dataset.
    void Read_AutoDocType_Info(const TOxalDataSet &typeRow);
    void Load_Definitions();
    void Create_DispData();
    void Fill_DispData_ByRestoredData();
    void Prepare_Data4Store();
    // The recalculation: the rows by their attributes, computed by the
    // built-in functions and the row scripts, then the script's Post_Init.
    // A value that does not convert, or a column a dataset lacks, ends it
    // with that error; rows computed before keep their new values.
    void Init_Values();
    void Apply_RepVars(bool ClearBefore);
    void Fill_VarsDisplayList();

    int Get_DataIdxBykey(const QString &AKey) const;
    int Get_DefIdxByOrgKey(const QString &AKey) const;
    QVariant Get_ValueBykey(const QString &AKey) const;
    void Set_ValueBykey(const QString &AKey, const QVariant &AVarVal);
    QString Get_ResultDocFName_Prefix() const;
    void Set_AntiSex(int Idx1Based, int AVal);
    void CalcLawyerData();

private:
    struct TVariable;
    // The opponent a row reads: its own, or the first for a row of no
    // opponent; 0 when the case has none.
    int opponentOfRow(const TAutoDocItem &row) const;

    QList<TVariable> variables(bool forDisplay) const;
    void addRows(const TAutoDocDefItem &def, int opponent);
    void restoreLine(const QString &line);

    // The recalculation.
    void prepareScript();
    void declareScriptFunctions();
    TOxalScriptValue callScript(const QString &name, const QList<TOxalScriptValue> &args);
    void calcSexRow(TAutoDocItem &row);
    void calcRow(int i);
    void callBuiltIn(int i, const QString &function, const QString &params);
    void callRowScript(int i, const QString &rowScript);
    QVariant opponentPhrase(const QStringList &parts, int opponent);
    QVariant memoValue(const QStringList &parts, const QString &params, int opponent) const;
    QVariant fieldValue(const QStringList &parts, int opponent) const;
    QVariant opponentField(int personId, const QString &fieldName) const;

    TOxalDataSet *FAntiQ = nullptr;
    TOxalDataSet *FScoQ = nullptr;
    TOxalDataSet *FCaseQ = nullptr;
    TEkRTF *FDocRep = nullptr;
    QList<TAutoDocItem> FAutoDocData;
    QList<TAutoDocDefItem> FDefData;
    TOxalScript *FTheScript = nullptr;
    int FADT_ID = 0;
    int FADT_EnCategID = 0;
    QString FADT_Definition;
    QString FADT_Indication;
    QString FADT_Code;
    QString FADT_TemplFName;
    QString FADT_Name;
    QStringList FDispList;
    bool FHasScript = false;
    QStringList FFSCode;
    QString FDataStored;
    QList<int> FAntiIDS;
    QList<int> FAntiSexes;
    int FLawyerID = 0;
    int FCourtID = 0;
    QString FlawyerDispName;
    int FAntiCnt = 0;
    // A data layer's error met inside a script's call, raised again once the
    // script returns: it ends the recalculation as it would outside a script.
    std::exception_ptr m_scriptFailure;
};
