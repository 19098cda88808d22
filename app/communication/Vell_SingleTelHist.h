#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

class QLabel;
class QPushButton;
class QStatusBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The calls made to one phone record, oldest first; only whether a call was
// answered may be changed, and "ΚΑΤΑΓΡΑΦΗ" writes it back.
class TATelHistF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_TelHistory;

    explicit TATelHistF(QWidget *parent = nullptr);

    void ShowCalls(int PhoneID, int PersonID, const QString &Number, const QString &PersonName);
    void SaveBClick();
    void FormClose(TOxalCloseAction &Action) override;

    int CTE_ID = 0;
    int CTE_SYNALL = 0;
    QString Synall_Name;
    QString Tel_Str;
    QLabel *InfoHTM;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalKbmClientQuery *CallsQ;
    QPushButton *SaveB;
    QStatusBar *SB;

private:
    void readCalls();
    void buildColumns();
    QString layoutFile() const;

    bool m_columnsMade = false;
};

// Shows the history of the phone record as a modal window.
void Vell_ShowTelHistory(int PhoneID, int PersonID, const QString &Number, const QString &PersonName);
