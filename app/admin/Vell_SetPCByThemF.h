#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TOxalBitBtn;
class TOxalNumEdit;
class TOxal_ClientKbm_DM;

// Sets the outcome percentage (YP_USRNUM2) of every case of one branch whose
// subject holds a search key, optionally only where none is set yet: counts
// them, asks, updates them in one statement with the user's own rights and
// says how many changed. The key is compared with the subjects' search form,
// so that letter case and accents never hide a case.
class TSetPCByThemF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SetPCByTheme;
    static constexpr int BranchList = 7;
    static constexpr int BranchPickerKind = 20000 + BranchList;

    explicit TSetPCByThemF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;

    void ReadSettings();
    void DeptBClick();
    void ShowBranch(int ID);
    // The LIKE pattern of the key on the subjects' search form.
    static QString SubjectPattern(const QString &key);
    // The percentage as the confirmation shows it ("45,50").
    static QString PercentText(double value);
    // Counts, asks and updates; the number of cases changed, or -1 when
    // nothing was run or the server refused.
    int DoItBClick();

    int DeptID = 0;
    QLineEdit *ThemeKeyEd;
    TOxalBitBtn *DeptBtn;
    TOxalNumEdit *PCentEd;
    QCheckBox *OnlyInZeroOn;
    QPushButton *DoItB;

private:
    QString casesCondition() const;
    int countCases();
    // The cases updated to the percentage, as a run of the window.
    int updateCases(double percent);

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowSetPCByTheme();
