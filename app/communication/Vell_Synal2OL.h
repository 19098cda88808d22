#pragma once

#include "Vell_CommunicationKinds.h"
#include "Vell_ContactMapping.h"

#include <OutLookTools.h>
#include <Oxal_OL_Lib.h>
#include <Vell_FormF.h>

#include <QPointer>
#include <QStringList>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class TOxalDataSet;
class TOxalGauge;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The export of persons as contacts into a contacts folder of the item
// store, one new contact per person, each marked so that a later run can
// remove what earlier ones wrote. Which column fills which property is the
// mapping text, read from the office's and the user's mapping files.
class TSYNTOF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PersonsToOutlook;
    static const QString Marker;

    // Where the window was opened from: the two kinds read different
    // mapping files.
    enum class TOpening { RecordSet, Query };

    explicit TSYNTOF(QWidget *parent = nullptr);

    // Caption, settings, label, help text, showing and the mapping files.
    void OpenFor(TOpening opening, const QString &caption);
    // The persons of the set through the window's own query.
    void OpenRecordSet(int SetID);

    void ConnectToLExecute();
    void DoDefContactsLExecute();
    void SendSynToOLExecute();
    void BreakLExecute();
    void DoDelprevLExecute();
    void OpenLExecute();
    void SaveLExecute();
    void ToDefaultLExecute();
    void AdvanceOnClick();
    void FormCloseQuery(bool &CanClose) override;
    void FormClose(TOxalCloseAction &Action) override;

    // Whether the chosen folder is found; with no choice the default
    // contacts folder becomes it. The label shows the path either way.
    bool OL_Destination_Is_Ok();

    // The persons to export, the window's own or another window's.
    QPointer<TOxalDataSet> Q1;
    TOxalKbmClientQuery *SyQ;
    int SynallSetID = 0;
    TOutlookConnect *OL1;
    TOxalItemFolder *ContactsDest = nullptr;
    QString ContactsFolderPath;
    bool ContactsFolderFound = false;
    QString Common_FieldsRelations_FN;
    QString AUser_FieldsRelations_FN;
    int FNUm = 0;
    bool cont = false;

    QAction *ConnectToL;
    QAction *SendSynToOL;
    QAction *BreakL;
    QAction *DoDelprevL;
    QAction *OpenL;
    QAction *SaveL;
    QAction *ToDefaultL;
    QAction *ExitL;
    QCheckBox *LatinikaOn;
    QCheckBox *AdvanceOn;
    TOxalHTMLabel *ContactsHTM;
    QPushButton *DoDefContactsL;
    QTabWidget *PageControl1;
    QTextBrowser *HTMLV;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    TOxalGauge *Gauge;

private:
    void buildLayout();
    void connectActions();
    void showLabel(const QString &path, bool found);
    void loadMappingFiles();
    void setMappingText(const QStringList &lines);
    bool loadMappingFile(const QString &fileName);
    void saveMappingFile(const QString &fileName);
    void showProblems(const QStringList &problems);
    void exportPerson(const QList<TMoveRec> &moves, bool &moveEach, bool first);
    void setRunning(bool running);
};

// The persons statement of a set of the record type; the set is its one
// parameter.
QStringList Vell_PersonsToOutlookSQL(int RecType);

// The export window over the persons of a record set, and over an open
// query of persons, which is not read again.
void Vell_ShowPersonsToOutlook(const QString &Caption, int SetID);
void Vell_ShowPersonsToOutlookQ(const QString &Caption, TOxalDataSet *Query);
