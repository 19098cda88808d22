#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_FormF.h>

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QRadioButton;
class TOxalBitBtn;
class TOxalDateEdit;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// Applies one change to every active action of an action set, in the three
// action tables at once: a handler, a status, the clearing of one of the
// three sending marks, or a new action date. The three updates go to the
// server as one statement batch, so that they are applied all or not at all.
class TVell_MassChangeCustomEnF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MassEnChange;
    enum TChange { SetUser = 1, SetStatus = 2, ClearCollSent = 3, ClearExtSent = 4, ClearMgrSent = 5, SetDate = 6 };
    static constexpr int EnergRecType = 1024;
    static constexpr int EconomRecType = 2048;
    static constexpr int RelFilesRecType = 4096;

    explicit TVell_MassChangeCustomEnF(QWidget *parent = nullptr);
    ~TVell_MassChangeCustomEnF() override;

    void Init_form();
    void SingleRadioClick(QRadioButton *Sender);
    void UserBClick();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoBClick();
    bool Do_Change(int AKind, int ASetID, TOxalKbmClientQuery &AQuery);
    // Runs the change batch; false, after telling the user, when it failed.
    bool runChange(TOxalKbmClientQuery &query, const QString &batch);
    void ExitBClick();
    void FormClose(TOxalCloseAction &Action) override;

    // The batch of the three updates, one line per action table; a change
    // of status reaches only the actions whose type it suits.
    static QString ChangeBatch(int setID, const QString &values, const QString &statusCondition);

    int TheSetID = 0;
    int enrecs = 0;
    int ecorecs = 0;
    int docrecs = 0;
    QList<QRadioButton *> AnArr;
    TOxalKbmClientQuery *AQ;

    TOxalHTMLabel *HeaderLab;
    TOxalHTMLabel *WarningLab;
    QRadioButton *SetuserOn;
    QRadioButton *SetEnStatusOn;
    QRadioButton *SetCollSentOn;
    QRadioButton *SetExtSentOn;
    QRadioButton *SetCollMgrSentOn;
    QRadioButton *SetEnDateOn;
    TOxalBitBtn *UserB;
    QComboBox *EnStatusCB;
    TOxalDateEdit *NewDateEd;
    TOxalBitBtn *DoB;
    TOxalBitBtn *ExitB;

private:
    void buildWidgets();
    void fillStatuses();
    void readCounts();
    // The three counts as the questions list them.
    QString countLines() const;
    bool askTwice(const QString &question);
};

// Opens the dialog modally for the action set; nothing when one is open.
void Vell_ShowMassEnChange(int actionSetID);
