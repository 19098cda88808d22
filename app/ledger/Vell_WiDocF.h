#pragma once

#include "Vell_BaseLGDocF.h"

#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TOxalHTMLabel;

// One step of a step-by-step document: its short title in the list of
// steps, its title above the page and its mini-HTML explanation.
struct TWizardDescr {
    QString WiSHeader;
    QString WiHeader;
    QString WiDescr;
};

// A ledger document entered step by step: the list of steps beside a stack
// of pages, one page per step, with back, next and cancel buttons. On the
// last step the next button gives way to the store action, offered only
// while the document has unstored changes, after the window has drawn its
// confirmation page.
class TWiDocF : public TBaseLGDocF
{
    Q_OBJECT
public:
    explicit TWiDocF(QWidget *parent = nullptr);

    // Shows the step's page; a step past the last shows the last.
    void SelectPage(int Index);
    int CurrentStep() const;
    // The steps' descriptors into the list of steps; one page each is added
    // with AddStepPage in the same order.
    void SetSteps(const QList<TWizardDescr> &Steps);
    QWidget *AddStepPage();
    // What the last step shows before storing.
    virtual void DisplayConfirmPage() = 0;

    QList<TWizardDescr> UsedWiDescrArr;
    int WiSteps = 5;

    TOxalHTMLabel *KindHeaderL;
    QListWidget *StepsLB;
    QLabel *WiHeaderL;
    TOxalHTMLabel *WiDescrL;
    QStackedWidget *Pages;
    QPushButton *PrevB;
    QPushButton *NextB;
    QPushButton *StoreB;
    QPushButton *CancelB;

private:
    void buildFrame();
    void showStoreState();
};
