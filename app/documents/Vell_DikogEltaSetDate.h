#pragma once

#include "Vell_DocumentsKinds.h"
#include "Vell_EltaBaseF.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class TOxalDateEdit;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// Records the day on which the registered-mail item of a composed document
// was handed to the post office: one code at a time, typed or scanned, on
// the button, on Enter, or as soon as the thirteenth character arrives. A
// document whose case has ended, or is under a pause of dunning, keeps its
// row unchanged. The window lists its last twenty assignments.
class TDikoELTASetDateF : public TEltaBaseF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EltaSetDate;
    static constexpr int CodeLength = 13;
    static constexpr int ListedAssignments = 20;

    explicit TDikoELTASetDateF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    // Assigns the date to the document of the typed code; false, after
    // telling the user why, when it refused or the user kept the old date.
    bool Apply2AutoDocLExecute();

    void ReadSettings() override;
    void WriteSettings() override;
    QWidget *FirstControl() const override;

    QListWidget *LastList;
    QLineEdit *CodeEd;
    TOxalDateEdit *TheDateEd;
    QCheckBox *AutoFillOn;
    QCheckBox *EnterOn;
    QAction *Apply2AutoDocL;
    TOxalKbmClientQuery *DocQ;
    TOxalKbmClientQuery *CaseQ;
    TOxalKbmClientQuery *PauseQ;

private:
    void buildActions();
    void buildWidgets();
    void connectTriggers();
    // The query's statement run with the code as its parameter ACODE; false,
    // with nothing found, when it found no row.
    bool openByCode(TOxalKbmClientQuery &query, const QString &sql, const QString &code);
    bool findDocument(const QString &code);
    bool confirmDateChange();
    bool caseAccepts(const QString &code);
    bool storeDate();
    void addAssignment(const QString &code);
};

// Brings the open dispatch-date window forward, or opens one.
void Vell_ShowEltaSetDate();
