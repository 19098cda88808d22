/*
 * Builds the frame of a step-by-step document and moves it between its pages. The list of steps
 * and the back and next buttons all lead to SelectPage, which brings the page, list row, titles
 * and buttons into line. Before that, SetSteps must have supplied the descriptors and AddStepPage
 * one page for each, in the same order, because a single index serves both. StoreB has no state of
 * its own: it copies the visibility and enabling of the DoStoreRecL action.
 */
#include "Vell_WiDocF.h"

#include <Oxal_HTMLabel.h>
#include <Oxal_Menus.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int StepListWidth = 170;

QPushButton *newButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TWiDocF::TWiDocF(QWidget *parent)
    : TBaseLGDocF(parent)
    , KindHeaderL(new TOxalHTMLabel(ClientArea()))
    , StepsLB(new QListWidget(ClientArea()))
    , WiHeaderL(new QLabel(ClientArea()))
    , WiDescrL(new TOxalHTMLabel(ClientArea()))
    , Pages(new QStackedWidget(ClientArea()))
    , PrevB(newButton(ClientArea(), u"PrevB"_s, u"Προηγούμενο"_s))
    , NextB(newButton(ClientArea(), u"NextB"_s, u"&Επόμενο"_s))
    , StoreB(newButton(ClientArea(), u"StoreB"_s, u"Καταχώρηση"_s))
    , CancelB(newButton(ClientArea(), u"CancelB"_s, u"Άκυρο"_s))
{
    buildFrame();
    // The row is -1 when the list has no current item, and it equals the page's index when the
    // page is already showing; neither needs a move.
    connect(StepsLB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != Pages->currentIndex())
            SelectPage(row);
    });
    connect(PrevB, &QPushButton::clicked, this, [this] { SelectPage(CurrentStep() - 1); });
    connect(NextB, &QPushButton::clicked, this, [this] { SelectPage(CurrentStep() + 1); });
    connect(StoreB, &QPushButton::clicked, DoStoreRecL, &QAction::trigger);
    connect(CancelB, &QPushButton::clicked, DoExitL, &QAction::trigger);
    // The store button follows the store action, which the card enables at
    // the first change.
    connect(DoStoreRecL, &QAction::changed, this, &TWiDocF::showStoreState);
}

void TWiDocF::buildFrame()
{
    KindHeaderL->setObjectName(u"KindHeaderL"_s);
    StepsLB->setObjectName(u"StepsLB"_s);
    StepsLB->setFixedWidth(StepListWidth);
    WiHeaderL->setObjectName(u"WiHeaderL"_s);
    QFont bold = WiHeaderL->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    WiHeaderL->setFont(bold);
    WiDescrL->setObjectName(u"WiDescrL"_s);
    Pages->setObjectName(u"Pages"_s);

    auto *step = new QVBoxLayout;
    step->addWidget(WiHeaderL);
    step->addWidget(WiDescrL);
    step->addWidget(Pages, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(StepsLB);
    middle->addLayout(step, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {PrevB, NextB, StoreB, CancelB})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(KindHeaderL);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

// Selects no step itself, so a SelectPage call has to follow for the titles and buttons to fit. An
// empty list sets WiSteps to 0, and SelectPage then does nothing.
void TWiDocF::SetSteps(const QList<TWizardDescr> &Steps)
{
    UsedWiDescrArr = Steps;
    WiSteps = int(Steps.size());
    StepsLB->clear();
    for (const TWizardDescr &descr : Steps)
        StepsLB->addItem(descr.WiSHeader);
}

QWidget *TWiDocF::AddStepPage()
{
    auto *page = new QWidget(Pages);
    // Names count from 1 and indexes from 0: the first page is Page1 at index 0.
    page->setObjectName(u"Page%1"_s.arg(Pages->count() + 1));
    Pages->addWidget(page);
    return page;
}

int TWiDocF::CurrentStep() const
{
    return Pages->currentIndex();
}

void TWiDocF::SelectPage(int Index)
{
    if (WiSteps < 1)
        return;
    // With five steps, an Index of 7 becomes 4 and -1 becomes 0, so the back and next buttons need
    // no range check.
    const int step = std::clamp(Index, 0, WiSteps - 1);
    const bool last = step == WiSteps - 1;
    Pages->setCurrentIndex(step);
    {
        // Keeps the list from reporting a row change that came from here rather than from the
        // user; signals resume at the end of the block.
        const QSignalBlocker quiet(StepsLB);
        StepsLB->setCurrentRow(step);
    }
    PrevB->setVisible(step > 0);
    NextB->setVisible(!last);
    // WiSteps can exceed the number of descriptors, as its initial 5 does before SetSteps; the
    // titles then stay as they were.
    if (step < UsedWiDescrArr.size()) {
        WiHeaderL->setText(UsedWiDescrArr.at(step).WiHeader);
        WiDescrL->SetHTMLText({UsedWiDescrArr.at(step).WiDescr});
    }
    if (last)
        DisplayConfirmPage();
    DoStoreRecL->setVisible(last);
    DoStoreRecL->setEnabled(last && is_changed);
    // Needed although the action's changed signal is connected, since Qt emits it only on a real
    // change: an action that was already hidden would otherwise leave StoreB as it was.
    showStoreState();
}

void TWiDocF::showStoreState()
{
    StoreB->setVisible(DoStoreRecL->isVisible());
    StoreB->setEnabled(DoStoreRecL->isEnabled());
}
