#pragma once

#include <Oxal_RecSetInfo.h>
#include <Vell_FormF.h>

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TOxalKbmClientQuery;

// The keys typed for a copy: the text split at blanks and commas, empty
// pieces skipped, at most the first 99.
QStringList Vell_CopyEnKeys(const QString &text);

// The modal window that copies one stored action into other cases, chosen by
// case IDs, by file codes A or B, or as a record set of cases. All copies go
// to the database in one write-back, so a failure leaves nothing half done.
class TCopyEn2OtherCasesF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 12345;
    static constexpr int MaxCases = 99;
    enum TFindWay { ByIDs = 1, ByArcA = 2, ByArcB = 3, BySet = 4 };

    explicit TCopyEn2OtherCasesF(QWidget *parent = nullptr);

    // Stores the action and its case, reads the window's settings and binds
    // the queries.
    void Init_Copy(int table, int enID, int caseID, int antiID, int custID);
    int FindWay() const;
    void Set_FindWay();

    void ByIDOnClick();
    void GetOtherCBClick();
    void GetOtherABClick();
    void SetBClick();
    void OKBClick();
    void UndoBClick();
    void FormClose(TOxalCloseAction &Action) override;

    int The_Table = 1024;
    QString Table_Name;
    int The_ID = 0;
    int the_yp = 0;
    int the_anti = 0;
    int the_cust = 0;
    TRecSet_InfoType CaseSet;

    QWidget *WayPanel;
    QRadioButton *ByIDOn;
    QRadioButton *ByArcAOn;
    QRadioButton *ByArcBOn;
    QRadioButton *BySetOn;
    QLabel *LabH;
    QLabel *LabelInfo;
    QLineEdit *IDEd;
    QPushButton *GetOtherCB;
    QPushButton *GetOtherAB;
    QCheckBox *SameCustOn;
    QCheckBox *OnlyActOn;
    QPushButton *SetB;
    QPushButton *OKB;
    QPushButton *UndoB;
    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *CustomEnQ;
    TOxalKbmClientQuery *RQ1;

private:
    void buildControls();
    void Get_IDS();
    void DoCopy_ByIDorArcs(const QString &text);
    void DoCopy_BySet();
    QList<int> findCases(const QStringList &keys);
    // False, with the reason shown, when nothing was written.
    bool copyInto(const QList<int> &cases);
    void showSet();
};

// Opens the copy window modally for the action `enID` of table `table` in
// case `caseID`, whose main opponent and customer are given.
void Vell_ShowCopyEn2OtherCases(int table, int enID, int caseID, int antiID, int custID);
