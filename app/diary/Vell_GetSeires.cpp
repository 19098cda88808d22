/*
 * Lets the user pick one series and hands it to the window that asked for it. Vell_ShowGetSeires
 * finds or creates the picker, stores the request in it and only then loads the lists, because
 * KindMask answers from the stored kind. CurrentChanged keeps the description and the status line
 * in step with the current rows. Choosing a series fills the shared Appl_Info->Var_Arr, calls the
 * caller back and closes the picker.
 */
#include "Vell_GetSeires.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Matches whole values, not bits: 16 and 32 have captions of their own, while a combined value
// such as 48 fits no case and gives an empty string.
QString Vell_GetSeiresCaption(int kind)
{
    switch (kind) {
    case 1:
        return u"Επιλογή Ακολουθίας Ενεργειών"_s;
    case 16:
        return u"Επιλογή Μετατροπής Ενέργειας"_s;
    case 32:
        return u"Επιλογή Μετατροπής Ενέργειας κ Πρόσθεσης Νέων"_s;
    default:
        return {};
    }
}

TGetSeiresF::TGetSeiresF(QWidget *parent)
    : TVell_SeiresListF(parent)
    , DescrM(new QPlainTextEdit(this))
    , StatusL(new QLabel(this))
{
    // GetL is made without a handler and connected by hand, as GetLExecute belongs to this class;
    // ShowCardL passes a base class method directly.
    GetL = AddTool(u"GetL"_s, u"Επιλογή"_s, {}, nullptr);
    connect(GetL, &QAction::triggered, this, &TGetSeiresF::GetLExecute);
    ShowCardL = AddTool(u"ShowCardL"_s, u"Εμφάνιση Κάρτας"_s, {}, &TVell_SeiresListF::ShowCardLExecute);
    Tools->insertActions(RefreshL, {GetL, ShowCardL});
    // A double click on a series takes the same path as the GetL action.
    connect(SeriesView->table(), &QTableView::doubleClicked, this, &TGetSeiresF::GetLExecute);
    DescrM->setObjectName(u"DescrM"_s);
    DescrM->setReadOnly(true);
    DescrM->setMaximumHeight(60);
    StatusL->setObjectName(u"StatusL"_s);
    auto *upper = new QWidget(Splitter);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare height to the grid; DescrM is capped at 60 pixels.
    upperLayout->addWidget(SeriesGrid, 1);
    upperLayout->addWidget(DescrM);
    Splitter->addWidget(upper);
    Splitter->addWidget(RowsGrid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Tools);
    layout->addWidget(Splitter, 1);
    layout->addWidget(StatusL);
}

TGetSeiresF::~TGetSeiresF() = default;

// Replaces the whole request. When an open picker is taken over, its earlier caller is forgotten
// here and gets no callback.
void TGetSeiresF::SetRequest(int kind, int actionId, TOxalFormF *caller, int entryType)
{
    m_kind = kind;
    m_actionId = actionId;
    m_entryType = entryType;
    CallBackWind = caller;
    SetBasCaption(Vell_GetSeiresCaption(kind));
}

void TGetSeiresF::BuildColumns()
{
    // The columns are chosen by exclusion: the fields listed here are left out of the view, so a
    // field added to the query stays out of sight until it is named in the condition below.
    QStringList unwanted;
    for (int i = 0; i < SeriesT->fieldCount(); ++i)
        if (const QString name = SeriesT->field(i)->name(); name != u"PRODEF_ID" && name != u"PRODEF_NAME")
            unwanted.append(name);
    Create_cxView_Fields(SeriesView, &unwanted, {}, false);
    SetCaption_byFieldName(SeriesView, {u"PRODEF_ID"_s, u"PRODEF_NAME"_s}, {u"ID"_s, u"Όνομα"_s});
    const QStringList shown = {u"PRODET_SERIAL"_s, u"PRODET_ENTYPE"_s, u"PRODET_BASE"_s,  u"PRODET_DATEDIF"_s,
                               u"PRODET_USEHOL"_s, u"SKIP8_LOG"_s,     u"ASEKKR_LOG"_s};
    // The list is used again for the rows view and must not carry over the names from the series.
    unwanted.clear();
    for (int i = 0; i < RowsT->fieldCount(); ++i)
        if (!shown.contains(RowsT->field(i)->name()))
            unwanted.append(RowsT->field(i)->name());
    Create_cxView_Fields(RowsView, &unwanted, {}, false);
    SetCaption_byFieldName(RowsView, {u"PRODET_BASE"_s, u"SKIP8_LOG"_s, u"ASEKKR_LOG"_s},
                           {u"Εξαρτάται από:"_s, u"Εξαίρεση Αυγούστου"_s, u"Ως Εκκρεμμότητα"_s});
    Custom_ReStore_Views();
}

void TGetSeiresF::CurrentChanged()
{
    // A series ID of 0 means there is no current series, and both texts are then blanked. The
    // status line also needs an open, non-empty RowsT before its entry type may be read.
    const bool series = CurrentSeriesID() != 0;
    DescrM->setPlainText(series ? SeriesT->fieldByName(u"PRODEF_DESCR"_s).asString() : QString());
    const bool row = series && RowsT->isActive() && !RowsT->isEmpty();
    StatusL->setText(row ? Get_ET_FullDescr(RowsT->fieldByName(u"PRODET_ENTYPE"_s).asInteger()) : QString());
}

void TGetSeiresF::GetLExecute()
{
    // Without a current series nothing is handed over and the window stays open.
    if (CurrentSeriesID() == 0 || !Appl_Info)
        return;
    const auto value = [this](const char *field) { return SeriesT->fieldByName(QString::fromLatin1(field)).value(); };
    auto &exchange = Appl_Info->Var_Arr;
    // The slots are filled before CallBack, which itself receives only the window and its kind.
    // Their order is the contract with the callers.
    exchange[0] = value("PRODEF_ID");
    exchange[1] = value("PRODEF_NAME");
    exchange[2] = value("PRODEF_DESCR");
    exchange[3] = value("PRODEF_CATEG");
    exchange[4] = value("PRODEF_ATTR");
    exchange[5] = m_entryType;
    exchange[6] = m_actionId;
    // The callback comes before CloseWindow, so the caller still gets a live picker. With no
    // caller the window just closes.
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, nullptr);
    CloseWindow();
}

TGetSeiresF *Vell_ShowGetSeires(int kind, int caseId, int actionId, TOxalFormF *caller, int entryType)
{
    TOxalFormF *open = nullptr;
    // The variable open stays null when there was no picker, which later tells a new window from a
    // reused one.
    auto *picker = ShowOpenWindow(TGetSeiresF::WindowKind, 0, open)
                       ? qobject_cast<TGetSeiresF *>(open)
                       : TOxalFormF::CreateMDI<TGetSeiresF>(TGetSeiresF::WindowKind, 0, false, false);
    if (!picker)
        return nullptr;
    const bool created = !open;
    // The series do not depend on the case: it only comes with the call.
    picker->SetRequest(kind, actionId, caller, entryType);
    // One-time setup of a new window; a reused one already has its views and ini names.
    if (created) {
        picker->SetViewArray({picker->SeriesView, picker->RowsView});
        picker->SetViewNameArray({u"PRODEF"_s, u"PRODET"_s});
        picker->Init_AfterCreate(u"GET_PRODEF"_s, u"GetProdef_Grid.ini"_s, u"GR2_HEIGHT"_s);
    }
    // Loaded on both paths, since a picker opened for kind 1 may now be asked for kind 16.
    picker->LoadFromCache();
    picker->show();
    picker->BringToFront();
    return picker;
}
