#pragma once

#include "Vell_DocumentsKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TOneEnClass;
class TOxalHTMLabel;

// The marks that one action was reported to the assigning creditor, to an
// external partner and in a mass re-sending to one creditor bank. A mark is
// removed in the database at once, while the action card that opened the
// window is being edited, so that the action is sent again; the open
// actions window of the case shows the removal on its row.
class TSentInfoF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SentInfo;

    explicit TSentInfoF(QWidget *parent = nullptr);

    void init_form(TOneEnClass &Action);
    void CollSentDelBClick();
    void ExtSentDelBClick();
    void CollMgrSentDelBClick();
    void FormClose(TOxalCloseAction &Action) override;

    TOneEnClass *BaseObj = nullptr;
    QString tableDescr;
    QString EnDescr;

    TOxalHTMLabel *ExplainLab;
    TOxalHTMLabel *PlusHTM;
    QGroupBox *CollBox;
    QCheckBox *CollOn;
    QLineEdit *CollDate;
    QPushButton *CollSentDelB;
    QGroupBox *ExtBox;
    QCheckBox *ExtOn;
    QLineEdit *ExtDate;
    QPushButton *ExtSentDelB;
    QLineEdit *ACEd;
    QGroupBox *CollBox2;
    QLineEdit *CollDateEd2;
    QPushButton *CollMgrSentDelB;
    QPushButton *CloseB;

private:
    enum class TMark { Creditor, External, MassResend };
    void showMarks();
    QString potentialActionCode() const;
    bool cardInEdit() const;
    void removeMark(TMark Mark);
    void showRemovalInCaseWindow(TMark Mark) const;
};

// Modal; nothing when one is open already.
void Vell_ShowSentInfo(TOneEnClass &Action);
