#pragma once

#include "Vell_AllYpCollBaseF.h"
#include "Vell_CollectionKinds.h"

#include <QPointer>

// The collection workbench: "Κατάλογος Υποθέσεων Collection", one window at a
// time. The telephony client and the main window's tick reach the open one
// through Vell_TheAllYpColl.
class TVell_AllYpCollF : public TVell_AllYpCollBaseF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllYpColl;
    // The telephony client's notices: a call ended, a call report arrived.
    static constexpr int CallEndedMessage = 33188;
    static constexpr int CallReportMessage = 33189;

    explicit TVell_AllYpCollF(QWidget *parent = nullptr);
    ~TVell_AllYpCollF() override;

    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void MultiCall_Stop() override;
    // The phone of the last call report, by which a report refreshes rows.
    int LastReportedPhone = 0;

protected:
    void FormClose(TOxalCloseAction &Action) override;
};

// The open workbench, none when it is closed.
extern QPointer<TVell_AllYpCollF> Vell_TheAllYpColl;

// Opens the workbench or brings it forward: a negative set ID shows the set
// panel and no set, any other ID that set at once.
void Vell_ShowAllYpColl(int SetID);
