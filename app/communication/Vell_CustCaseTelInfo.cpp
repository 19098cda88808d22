/*
 * Shows the recorded calls related to a phone number, a person or a case in two linked grids:
 * phones, or the persons of a case, above and their calls below. Vell_ShowCustCaseTelInfo opens or
 * reuses the window and calls Lookup, which fills the key, sets the mode and runs Get_Data. That
 * picks one of three queries; each loads both datasets and names the two fields that link them,
 * which applyMasterDetail uses to filter the calls. Prepare must come before the first lookup, as
 * it attaches the queries to the data module. Calls_SkipAfter holds back the status bar while rows
 * move.
 */
#include "Vell_CustCaseTelInfo.h"

#include "Vell_TelGridColumns.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_WindLib.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PhonesView = u"View2"_s;
const QString CallsView = u"View1"_s;
// Shared by the number and person searches, which add their own "where" line. The inner join
// leaves out phones that have no matching person.
const QString PhonesHead = u"select (select count(TCD_ID) from T_COLL_TELCALLS_DONE where CTE_ID=TCD_TEL) "
                           "\"# Κλήσεων(incl.Transfer)\", "_s
                           u" SY_LNAME||' '||SY_FNAME SY_NAME, T_COLL_TELS.* "_s
                           u" from T_COLL_TELS "_s
                           u" join T_SYNALL on CTE_SYNALL=SY_ID"_s;

// The typed number as a pattern of a bound parameter: double quotes taken
// out first, a closing "%" added when missing.
QString numberPattern(const QString &typed)
{
    QString pattern = Oxal_LikePatternUpper(QString(typed).remove(u'"').trimmed());
    if (!pattern.endsWith(u'%'))
        pattern += u'%';
    return pattern;
}

// The modes show different columns, so each keeps its grid layout in its own file; a mode that is
// neither person nor case uses the phone layout.
QString layoutOf(int mode)
{
    switch (mode) {
    case TCustCaseTelInfoF::ByPerson: return u"Rel_TelCalls_ByPerson_Grid.ini"_s;
    case TCustCaseTelInfoF::ByCase: return u"Rel_TelCalls_ByCase_Grid.ini"_s;
    default: return u"Rel_TelCalls_ByTel_Gridv2.ini"_s;
    }
}

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption)
{
    auto *made = new QRadioButton(caption, parent);
    made->setObjectName(name);
    return made;
}

TOxalNumEdit *idEdit(QWidget *parent, const QString &name)
{
    auto *made = new TOxalNumEdit(parent);
    made->setObjectName(name);
    return made;
}

} // namespace

TCustCaseTelInfoF::TCustCaseTelInfoF(QWidget *parent)
    : TVell_FormF(parent)
    , InfoHTML(new QLabel(this))
    , MasterDetOn(new QCheckBox(this))
    , Gr2(new TOxalGrid(this))
    , View2(new TOxalGridDBTableView)
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , PhoneQ(new TOxalKbmClientQuery(this))
    , CallQ(new TOxalKbmClientQuery(this))
    , SB(new QStatusBar(this))
{
    InfoHTML->setObjectName(u"InfoHTML"_s);
    InfoHTML->setTextFormat(Qt::RichText);
    MasterDetOn->setObjectName(u"MasterDetOn"_s);
    Gr2->setObjectName(u"Gr2"_s);
    View2->setObjectName(PhonesView);
    Gr2->addView(View2);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(CallsView);
    Gr1->addView(View1);
    PhoneQ->setObjectName(u"PhoneQ"_s);
    CallQ->setObjectName(u"CallQ"_s);
    SB->setObjectName(u"SB"_s);
    // Must run before the tool bar is filled, since the action pointers are assigned in there.
    buildActions();
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({GotoPersonL, DoFindL, ExpandL, CollapseL, DoFlatL, DoExitL});
    auto *grids = new QSplitter(Qt::Vertical, this);
    grids->addWidget(Gr2);
    grids->addWidget(Gr1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(buildKeys());
    layout->addWidget(InfoHTML);
    layout->addWidget(MasterDetOn);
    layout->addWidget(grids, 1);
    layout->addWidget(SB);
    // Each move in the upper grid renews the filter of the calls, and each move among the calls
    // renews the status bar.
    PhoneQ->afterScroll = [this](TOxalDataSet &) { applyMasterDetail(); };
    CallQ->afterScroll = [this](TOxalDataSet &) { showCallState(); };
    connect(MasterDetOn, &QCheckBox::toggled, this, [this] { applyMasterDetail(); });
    SetClientSize(1000, 620);
}

QWidget *TCustCaseTelInfoF::buildKeys()
{
    auto *keys = new QWidget(this);
    ByTelOn = radio(keys, u"ByTelOn"_s, u"&1: Βάσει Νο Τηλεφώνου:"_s);
    BypersonOn = radio(keys, u"BypersonOn"_s, u"&2: Βάσει Ατόμου:"_s);
    ByCaseOn = radio(keys, u"ByCaseOn"_s, u"&3: Βάσει Υπόθεσης:"_s);
    TelKeyEd = new QLineEdit(keys);
    TelKeyEd->setObjectName(u"TelKeyEd"_s);
    PersonKeyEd = idEdit(keys, u"PersonKeyEd"_s);
    CaseKeyEd = idEdit(keys, u"CaseKeyEd"_s);
    auto *grid = new QGridLayout(keys);
    const QList<std::pair<QRadioButton *, QLineEdit *>> rows{{ByTelOn, TelKeyEd}, {BypersonOn, PersonKeyEd},
                                                             {ByCaseOn, CaseKeyEd}};
    // The modes must be numbered from 1 in the order of the rows. All controls share one line:
    // mode 1 takes grid columns 0 and 1, mode 2 takes 2 and 3, mode 3 takes 4 and 5.
    for (int mode = ByNumber; mode <= ByCase; ++mode) {
        const auto &[button, edit] = rows.at(mode - 1);
        grid->addWidget(button, 0, 2 * (mode - 1));
        grid->addWidget(edit, 0, 2 * (mode - 1) + 1);
        // The clicked signal comes from the user only, not from setChecked, so setMode can check
        // the button without being called again.
        connect(button, &QRadioButton::clicked, this, [this, mode] { setMode(mode); });
        // Typing in a key picks its mode as a click on its button would.
        connect(edit, &QLineEdit::textChanged, this, [this, mode] {
            // Without this test every key typed in the current mode's edit would run setMode and
            // clear the information text.
            if (mode != Current_Mode)
                setMode(mode);
        });
    }
    return keys;
}

void TCustCaseTelInfoF::buildActions()
{
    const auto action = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        auto *made = new QAction(caption, this);
        made->setObjectName(name);
        made->setShortcut(key);
        // The keys act only while the focus is within this window, so Escape and F12 remain free
        // for other windows.
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(made);
        return made;
    };
    GotoPersonL = action(u"GotoPersonL"_s, u"Καρτέλα Ατόμου"_s, {});
    DoFindL = action(u"DoFindL"_s, u"Αναζήτηση"_s, QKeySequence(Qt::Key_F12));
    ExpandL = action(u"ExpandL"_s, u"Ανάπτυξη Όλων των Κόμβων"_s, {});
    CollapseL = action(u"CollapseL"_s, u"Σύμπτυξη"_s, {});
    DoFlatL = action(u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, {});
    DoExitL = action(u"DoExitL"_s, u"Κλείσιμο"_s, QKeySequence(Qt::Key_Escape));
    connect(GotoPersonL, &QAction::triggered, this, [this] { GotoPersonLExecute(); });
    connect(DoFindL, &QAction::triggered, this, [this] { Get_Data(); });
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { DoFlatLExecute(); });
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

QRadioButton *TCustCaseTelInfoF::radioOf(int mode) const
{
    // Every mode other than person and case, ModeNone included, maps to the number button.
    return mode == ByPerson ? BypersonOn : mode == ByCase ? ByCaseOn : ByTelOn;
}

void TCustCaseTelInfoF::Prepare()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({PhoneQ, CallQ});
    // Filling the edits fires textChanged, which may switch the mode to that of the edit. The
    // stored mode is therefore applied after all three keys.
    TelKeyEd->setText(IniReadString(u"TelKeyEd"_s, QString()));
    PersonKeyEd->SetValue(IniReadInteger(u"PersonKeyEd"_s, 0));
    CaseKeyEd->SetValue(IniReadInteger(u"CaseKeyEd"_s, 0));
    int mode = ByNumber;
    // Each button has its own stored flag and the last one set wins. With nothing stored only the
    // number's default is true, so the window starts by number; it does so too when all flags are
    // false.
    for (int candidate = ByNumber; candidate <= ByCase; ++candidate)
        if (IniReadBool(radioOf(candidate)->objectName(), candidate == ByNumber))
            mode = candidate;
    Current_Mode = mode;
    radioOf(mode)->setChecked(true);
    setMasterDetailCaption();
}

void TCustCaseTelInfoF::setMasterDetailCaption()
{
    // In case mode the upper grid lists persons, in the other modes phones, and the caption must
    // say which of them limits the calls.
    MasterDetOn->setText(Current_Mode == ByCase
                             ? u"Εμφάνιση στο 2ο Grid μόνο των κλήσεων του εκάστοτε επιλεγμένου Ατόμου στο 1ο"_s
                             : u"Εμφάνιση στο 2ο Grid μόνο των κλήσεων του εκάστοτε επιλεγμένου Τηλ στο 1ο"_s);
}

// A new mode builds its grids anew at the next lookup.
void TCustCaseTelInfoF::setMode(int mode)
{
    if (mode != Current_Mode)
        m_gridsBuilt = false;
    Current_Mode = mode;
    // Needed when the mode was changed by typing or by Lookup, where no button was clicked.
    radioOf(mode)->setChecked(true);
    InfoHTML->clear();
    setMasterDetailCaption();
}

void TCustCaseTelInfoF::Lookup(int Mode, const QString &Key)
{
    // Leaves mode, keys and loaded rows as they are.
    if (Mode == ModeNone) {
        InfoHTML->clear();
        return;
    }
    if (Mode == ByNumber)
        TelKeyEd->setText(Key);
    else
        (Mode == ByPerson ? PersonKeyEd : CaseKeyEd)->SetValue(Key.trimmed().toInt());
    // Filling the edit switches the mode only if its text changed; this call covers a key equal to
    // the one already there.
    setMode(Mode);
    Get_Data();
}

void TCustCaseTelInfoF::Get_Data()
{
    // Closed before the checks, so a refused search does not leave the rows of the previous one on
    // display.
    PhoneQ->close();
    CallQ->close();
    if (Current_Mode == ModeNone)
        Current_Mode = ByNumber;
    if (Current_Mode == ByNumber && TelKeyEd->text().trimmed().size() < MinNumberChars) {
        InfoHTML->clear();
        OxalInfoMessage(u"Πολύ Λίγα Ψηφία"_s);
        return;
    }
    {
        // A failed request leaves neither the hourglass nor the held calls.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++Calls_SkipAfter;
        // The guard also runs when a query throws. Its block ends before the grids are refreshed,
        // because the count must be back at zero for the status bar to be written by
        // applyMasterDetail below.
        const auto restore = qScopeGuard([this] {
            --Calls_SkipAfter;
            QApplication::restoreOverrideCursor();
        });
        switch (Current_Mode) {
        case ByPerson: queryByPerson(); break;
        case ByCase: queryByCase(); break;
        default: queryByNumber(); break;
        }
    }
    radioOf(Current_Mode)->setChecked(true);
    View2->setDataSet(PhoneQ);
    View1->setDataSet(CallQ);
    // Done after both datasets are loaded and attached, and again only when the mode has changed,
    // so repeated searches in one mode keep the columns as the user arranged them.
    if (!m_gridsBuilt)
        buildGrids();
    // Applies the link fields of the query just run; a scroll event during loading may have used
    // those of the previous mode.
    applyMasterDetail();
}

void TCustCaseTelInfoF::queryByNumber()
{
    InfoHTML->clear();
    // One request takes no parameters: the pattern goes in as a literal,
    // which it can be, having no quotes left.
    const QString pattern = u"'"_s + numberPattern(TelKeyEd->text()) + u"'"_s;
    PhoneQ->setSQL(QStringList{PhonesHead, u"where CTE_TEL like "_s + pattern});
    PhoneQ->setParams({});
    CallQ->setSQL(QStringList{u"select CTE_TEL,CTE_SYNALL,T_COLL_TELCALLS_DONE.*"_s,
                              u"from T_COLL_TELCALLS_DONE join T_COLL_TELS on CTE_ID=TCD_TEL"_s,
                              u"where CTE_TEL like "_s + pattern + u" order by tcd_when "_s});
    CallQ->setParams({});
    Oxal_ApplDataModule()->GetMulti({PhoneQ, CallQ});
    // A call belongs to the phone whose CTE_ID it holds in TCD_TEL.
    Filter_MasterFld = u"CTE_ID"_s;
    Filter_DetFld = u"TCD_TEL"_s;
}

// The IDs are whole numbers of the edits: nothing typed reaches the text.
void TCustCaseTelInfoF::queryByPerson()
{
    InfoHTML->clear();
    const int person = qRound(PersonKeyEd->Value());
    // Writes the rounded ID back, so the edit shows the number that was searched: 12.6 becomes 13.
    PersonKeyEd->SetValue(person);
    PhoneQ->setSQL(QStringList{PhonesHead, u"where SY_ID=%1"_s.arg(person)});
    PhoneQ->setParams({});
    CallQ->setSQL(QStringList{u"select CTE_TEL, CTE_SYNALL,T_COLL_TELCALLS_DONE.*"_s,
                              u"from T_COLL_TELCALLS_DONE join T_COLL_TELS on CTE_ID=TCD_TEL"_s,
                              u"where CTE_SYNALL =%1 order by tcd_when"_s.arg(person)});
    CallQ->setParams({});
    Oxal_ApplDataModule()->GetMulti({PhoneQ, CallQ});
    Filter_MasterFld = u"CTE_ID"_s;
    Filter_DetFld = u"TCD_TEL"_s;
}

// PhoneQ serves twice: first for the case's own details, which go to the label, then for the
// persons shown in the upper grid. CallQ is still closed during the first use, so the scroll event
// of PhoneQ finds nothing to filter.
void TCustCaseTelInfoF::queryByCase()
{
    const int caseId = qRound(CaseKeyEd->Value());
    PhoneQ->setSQL(QStringList{u"select YP_ARC1,YP_ARC2,YP_THEMA,YP_BEGDATE,SY_LNAME||' '||SY_FNAME SY_NAME from T_YPOTHES"_s,
                               u"join T_SYNALL on SY_ID=YP_ANTI where YP_ID=?"_s});
    PhoneQ->setParams({caseId});
    PhoneQ->OxalOpen();
    // The label shows rich text, so field values are escaped; a "<" in the subject would otherwise
    // be read as markup.
    const auto text = [this](const QString &field) { return PhoneQ->fieldByName(field).asString().toHtmlEscaped(); };
    // If the case is not found the label is emptied, but the search for persons and calls still
    // runs. The texts are inserted in one arg call, so a "%" with a digit in the subject is not
    // replaced.
    InfoHTML->setText(PhoneQ->isEmpty() ? QString()
                                        : u"(%1) Θέμα: %2 <br>ΚΦ. Α:%3 ΚΦ. B:%4<br>Ημερ.Έναρξης:%5"_s.arg(caseId)
                                              .arg(text(u"YP_THEMA"_s), text(u"YP_ARC1"_s), text(u"YP_ARC2"_s),
                                                   PhoneQ->fieldByName(u"YP_BEGDATE"_s).asDate().toString(u"dd.MM.yyyy"_s)));
    PhoneQ->close();
    // Both statements must keep the same CRY_KIND and CRY_YP conditions, or the lower grid would
    // hold calls of persons missing from the upper one.
    PhoneQ->setSQL(QStringList{u"select SY_ID, CRY_MAIN,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL join T_CROSSYP on CRY_PERSON = SY_ID"_s,
                               u"where CRY_KIND=2 and CRY_YP=%1"_s.arg(caseId)});
    PhoneQ->setParams({});
    CallQ->setSQL(QStringList{u"select CTE_ID,CTE_TEL,CTE_SYNALL, T_COLL_TELCALLS_DONE.*"_s,
                              u"from T_COLL_TELCALLS_DONE join T_COLL_TELS on CTE_ID=TCD_TEL"_s,
                              u"join T_SYNALL on SY_ID = CTE_SYNALL"_s, u"join T_CROSSYP on CRY_PERSON=CTE_SYNALL"_s,
                              u"where CRY_YP=%1 and CRY_KIND=2 order by tcd_when"_s.arg(caseId)});
    CallQ->setParams({});
    Oxal_ApplDataModule()->GetMulti({PhoneQ, CallQ});
    // Here the link is the person and not the phone, so ticking the box shows the calls of all
    // phones of the selected person.
    Filter_MasterFld = u"SY_ID"_s;
    Filter_DetFld = u"CTE_SYNALL"_s;
}

QString TCustCaseTelInfoF::layoutFile() const
{
    // The name follows Current_Mode, so it fits the grids only while they belong to that mode;
    // m_gridsBuilt tells whether they do.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + layoutOf(Current_Mode) : QString();
}

void TCustCaseTelInfoF::buildGrids()
{
    m_gridsBuilt = true;
    // Left out of the columns only. The fields stay in the datasets, where the filter and
    // GotoPersonLExecute read them.
    const QStringList leftOut{u"TCD_TEL"_s, u"TCD_ID"_s, u"CTE_ID"_s, u"CTE_LOGICAL_DEL"_s, u"CTE_SYNALL"_s};
    Create_cxView_Fields(View2, &leftOut, {}, true);
    Create_cxView_Fields(View1, &leftOut, {u"TCD_WHEN"_s}, true);
    Vell_UseCallEditors(*View1);
    // Restored after the columns exist. Both views share one file and are told apart by their view
    // names.
    ReStore_TableViewLayout(View2, layoutFile(), PhonesView);
    ReStore_TableViewLayout(View1, layoutFile(), CallsView);
}

// The calls of the current upper row only, while ticked; the last call
// takes the focus either way.
void TCustCaseTelInfoF::applyMasterDetail()
{
    if (!CallQ->isActive())
        return;
    // A count and not a flag, because this method also runs from scroll events inside Get_Data,
    // which already holds one; the inner decrement must not release the outer hold.
    ++Calls_SkipAfter;
    // findField guards the time during loading when Filter_MasterFld may still name a column of
    // the previous mode. Without a usable upper row the value stays empty.
    const QVariant master = PhoneQ->isActive() && !PhoneQ->isEmpty() && PhoneQ->findField(Filter_MasterFld)
                                ? PhoneQ->fieldByName(Filter_MasterFld).value()
                                : QVariant();
    const QString detail = Filter_DetFld;
    // The filter is kept and run after this method has returned, so both values are captured by
    // copy.
    CallQ->setFilter([master, detail](const TOxalDataSet &calls) {
        const TOxalField *field = calls.findField(detail);
        return field && field->value() == master;
    });
    CallQ->setFiltered(MasterDetOn->isChecked());
    // The calls are ordered by tcd_when, so the last row is the latest call.
    CallQ->last();
    --Calls_SkipAfter;
    // Called once the hold is lifted, as the moves above were not shown; inside Get_Data the outer
    // hold still stops it.
    showCallState();
}

void TCustCaseTelInfoF::showCallState()
{
    if (Calls_SkipAfter > 0 || !CallQ->isActive() || CallQ->isEmpty())
        return;
    Vell_ShowCallState(*SB, *CallQ);
}

void TCustCaseTelInfoF::GotoPersonLExecute()
{
    if (!CallQ->isActive() || CallQ->isEmpty())
        return;
    // The person comes from the focused call, not from the upper row. All three call statements
    // select CTE_SYNALL for this.
    const int person = CallQ->fieldByName(u"CTE_SYNALL"_s).asInteger();
    if (person > 0)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(GotoPersonL->text(), person);
}

void TCustCaseTelInfoF::DoFlatLExecute()
{
    for (int i = 0; i < View1->columnCount(); ++i)
        if (TOxalGridColumn *column = View1->column(i); column->groupIndex >= 0) {
            // A grouped column may be hidden as a column, so it is made visible before it leaves
            // the grouping.
            column->visible = true;
            View1->ungroup(i);
        }
}

void TCustCaseTelInfoF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteString(u"TelKeyEd"_s, TelKeyEd->text());
    IniWriteInteger(u"PersonKeyEd"_s, qRound(PersonKeyEd->Value()));
    IniWriteInteger(u"CaseKeyEd"_s, qRound(CaseKeyEd->Value()));
    // Stored under the buttons' object names, which Prepare reads back; renaming a button loses
    // the stored choice.
    for (int mode = ByNumber; mode <= ByCase; ++mode)
        iniWriteBool(radioOf(mode)->objectName(), radioOf(mode)->isChecked());
    // After a change of mode without a new search the grids still have the old mode's columns,
    // while layoutFile already names the new mode's file. The cleared flag keeps them from being
    // written there.
    if (m_gridsBuilt) {
        Store_TableViewLayout(View2, layoutFile(), PhonesView);
        Store_TableViewLayout(View1, layoutFile(), CallsView);
    }
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCustCaseTelInfo(int Mode, const QString &Key)
{
    TOxalFormF *open = nullptr;
    // Key 0 allows one such window. If the open one is of another type the cast gives null and a
    // new window is made.
    auto *window = ShowOpenWindow(TCustCaseTelInfoF::WindowKind, 0, open) ? qobject_cast<TCustCaseTelInfoF *>(open)
                                                                           : nullptr;
    if (!window) {
        window = TOxalFormF::CreateMDI<TCustCaseTelInfoF>(TCustCaseTelInfoF::WindowKind, 0, true, false);
        if (!window)
            return;
        // The section must be set before ReadPosSize_FromIni and Prepare, which read the stored
        // settings.
        window->IniSection = u"REL_CALL_TELS_DONE"_s;
        window->ReadPosSize_FromIni();
        window->SetBasCaption(u"Σχετιζόμενες Κλήσεις (με Καταγραφή στη Βάση)"_s);
        window->Prepare();
        window->show();
        // Runs once control is back in the event loop, after the window is shown. With the edit as
        // context the call is dropped if the edit is destroyed first.
        QTimer::singleShot(0, window->TelKeyEd, [window] { window->TelKeyEd->setFocus(); });
    }
    window->Lookup(Mode, Key);
}
