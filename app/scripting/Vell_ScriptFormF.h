#pragma once

#include "Vell_BaseScriptFormF.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>

class QCheckBox;
class QPushButton;
class TEkRTF;
class TOxalDbConnection;
class TOxalKbmClientQuery;
class TOxalMemo;
class TOxalScript;
class TScriptDbRoad;
class TScriptExcelPage;
struct QMetaObject;

// The script runner: runs the text of the current editor tab with the
// registered modules, the window's own names (RT_TestOnly, RT_DebugOn,
// RT_Continue, RT_ApplExeForm, ResMemo, ErrMemo, the progress routines) and
// the data sets of the database roads, which the product layer supplies
// through the virtual steps below. The run holds the window's thread: the
// engine's heartbeat and PrBar_Upd let the pending messages run, so that the
// break action stays reachable and the program never hangs on a loop.
class TScriptFormF : public TBaseScriptFormF
{
    Q_OBJECT
public:
    // Status bar panels of the progress display, beside the editor's.
    enum { ProgressPanel = 3, ProgressInfoPanel = 4 };
    static constexpr quint8 EditorAttr = 255; // any loaded script runs
    static constexpr int HeartbeatInterval = 100; // milliseconds

    explicit TScriptFormF(QWidget *parent = nullptr);
    ~TScriptFormF() override;

    TOxalScript &TheScript() const { return *m_script; }
    quint8 Perm_Attr = EditorAttr;
    bool Proc_Continue = true;
    QString XLSFName;
    QString LastXLSPath;
    // The sizes of the data-set sets of the database roads.
    int CNSVar_ApplDb_UDataSets_Cnt = 0;
    int CNSVar_ApplDb_GDataSets_Cnt = 0;
    int CNSVar_ApplDb_RDataSets_Cnt = 0;
    int CNSVar_OtherDb_UDataSets_Cnt = 0;
    int CNSVar_OtherDb_GDataSets_Cnt = 0;
    int CNSVar_OtherDb_RDataSets_Cnt = 0;
    int CNSVar_IntDb_UDataSets_Cnt = 0;
    int CNSVar_IntDb_DataSets_Cnt = 0;

    // The two direct database connections of the runs: the office's own
    // database (its password unreadable by scripts) and one a script chooses.
    TOxalDbConnection *ApplDb;
    TOxalDbConnection *OtherDb;
    // Their roads' objects, and the client queries of the middleware road
    // (updatable, then read-only): made by the first run that lacks them.
    TScriptDbRoad &ApplDbRoad() const { return *m_applDbRoad; }
    TScriptDbRoad &OtherDbRoad() const { return *m_otherDbRoad; }
    QList<TOxalKbmClientQuery *> IntDb_UDataSets;
    QList<TOxalKbmClientQuery *> IntDb_DataSets;

    TOxalMemo *ResMemo;
    TOxalMemo *EMemo;
    QPushButton *ClrButton;
    QCheckBox *TestOn;
    QCheckBox *DebugOn;
    QToolBar *RunToolBar;
    TOxalAction *DoRunL;
    TOxalAction *DobreakL;
    TOxalAction *DoExitL;
    TOxalAction *DoLoadCharXLSL;
    TOxalAction *DoSaveCharXLSL;
    TOxalAction *FillGridL;
    TOxalAction *AutoFillGridL;
    // The Excel page: XLSEd, the sheet tabs, the grid and the sizes noted.
    TScriptExcelPage *ExcelPage;
    // The Word report that WRep_… fills from an RTF template.
    std::unique_ptr<TEkRTF> wrep;

    // --- The database roads: created at a run when missing, released on
    // closing; the product layer names the office database's and the
    // middleware road's sets and sets up the direct connection. -------------
    virtual void ApplDb_NilObjects();
    virtual void ApplDb_CreateDataSets() {}
    virtual void ApplDb_ReleaseDataSets();
    // False after the failure was shown: the window then opens without its settings.
    virtual bool ApplDb_Init_ConnInfo() { return true; }
    // Sets the office database's generator `name` to the largest value
    // `maxSql` selects (0 for none); a generator the database lacks throws.
    virtual void ApplDb_Update_Generator(const QString &name, const QString &maxSql);
    virtual void ApplDb_Expose() {}
    virtual void OtherDb_NilObjects();
    // Resets the other database's connection and makes the sets it lacks.
    virtual void OtherDb_CreateDataSets();
    virtual void OtherDb_ReleaseDataSets();
    virtual void IntDb_NilObjects();
    virtual void IntDb_CreateDataSets() {}
    virtual void IntDb_ReleaseDataSets();
    virtual void IntDb_Expose() {}
    virtual void Init_ScriptForm();
    virtual void RestoreSettings();
    virtual void StoreSettings();

    // --- Running -------------------------------------------------------------
    void DoRunLExecute();
    void DobreakLExecute();
    // Enters (true) or leaves the busy state of a run.
    void StartStop_Process(bool Start);
    // "SCRIPT_LEVEL=0" on one of the first 11 lines, unless the window is the editor.
    bool RunAllowed() const;

    // The progress display the script drives: text in panel 4, gauge in panel 3.
    void PrBar_Init(int MaxNum, const QString &DispStr);
    void PrBar_Upd(int NewValue);
    void PrBar_Finish();

    // --- The Excel page ------------------------------------------------------
    void DoLoadCharXLSLExecute();
    // Asks for the file, then SaveCharXLS.
    void DoSaveCharXLSLExecute();
    bool SaveCharXLS(const QString &fileName);

    void Update_Caption() override;
    void FormClose(TOxalCloseAction &Action) override;

protected:
    // The caption without the loaded file's name.
    QString BaseCaption;
    // The classes of the product's windows, declared after the roads.
    virtual void Declare_ProductClasses() {}
    struct TWindowClass
    {
        const QMetaObject *meta;
        const char *name;
        const char *ancestor;
    };
    // Declares the classes to the run and gives the objects of each Qt class its class.
    void Declare_Classes(std::initializer_list<TWindowClass> classes);

private:
    void buildRunActions();
    void buildResultPages();
    void buildProgressPanels();
    // Clears the script and declares everything a run reaches.
    void prepareRun();
    void declareRunNames();
    void declareFormClasses();
    void declareProgressRoutines();
    void declareDbRoads();
    void declareOtherDbRoad();
    void buildExcelPage();
    void declareExcelNames();
    void buildWordReport();
    void declareWordReportNames();
    void reportRunFailure();
    void appendRunLine(const char *format);

    struct TBusyStates;
    std::unique_ptr<TOxalScript> m_script;
    std::unique_ptr<TBusyStates> m_busyStates;
    std::unique_ptr<TScriptDbRoad> m_applDbRoad;
    std::unique_ptr<TScriptDbRoad> m_otherDbRoad;
};
