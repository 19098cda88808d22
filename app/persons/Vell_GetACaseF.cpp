/*
 * Finds one case and hands its ID to the window that asked for it. The radio button chosen, read
 * through CurrentKey, decides which SQL condition Make_CaseList gives to CaseQ; the rows fill the
 * grid, and moving between them refreshes the labels below it. For a customer or opponent key the
 * person can also be picked in another window, which answers through CallBack and starts the read
 * at once. DoSelect stores the ID in Yp_ID, calls the caller back and closes the window.
 * Vell_SelectACase opens the window and runs ReadSettings before showing it. JustCreated stays
 * true until the first successful read has set up the grid columns.
 */
#include "Vell_GetACaseF.h"

#include "Vell_GetPersF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString GetACaseSection = u"SELECT_A_CASE"_s;
// These follow the order of TKey, because FormClose takes the position in this list as the key's
// number. A new name must stand at the same place as its enumerator.
const QStringList GetACaseKeyNames = {u"BY_CUST"_s, u"BY_ANTI"_s, u"BY_ID"_s, u"BY_ARC1"_s, u"BY_ARC2"_s};

TOxalHTMLRadioButton *getACaseKey(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TOxalHTMLRadioButton(parent);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->setMinimumSize(110, 20);
    return button;
}

QLabel *getACaseDetail(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString getACaseStatement(const QString &join, const QString &condition)
{
    // The parts are joined with line breaks, so an empty join leaves a blank line, which SQL
    // ignores. The left joins keep a case in the list when one of its three persons has no row in
    // T_SYNALL; the name then comes back null.
    return QStringList{u"select"_s,
                       u"YP_ID,YP_ARC1,YP_ARC2,YP_THEMA,YP_BEGDATE,YP_ENDDATE,YP_CUSTST,YP_USER, YP_DIKAST, YP_STATUS, "
                       "YP_USRNUM1,"_s,
                       u"YP_CUST, CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME,CUST.SY_ISFP CUST_ISFP,"_s,
                       u"YP_ANTI, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,ANTI.SY_ISFP ANTI_ISFP,"_s,
                       u"YP_EDIK, EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,EDIK.SY_ISFP EDIK_ISFP,"_s,
                       // Each column once: the dataset keys its fields by name.
                       u"YP_ADIK,YP_CATEG, YP_PLACE, EXTRACT(YEAR from YP_BEGDATE) YP_BEGYEAR, YP_WHEN_INS, "
                       "YP_WHEN_UPD,"_s,
                       u"EXTRACT(YEAR FROM YP_ENDDATE) YP_ENDYEAR"_s,
                       u"from T_YPOTHES"_s,
                       join,
                       u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
                       u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
                       u"left join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s,
                       condition,
                       u"order by YP_ID"_s}
        .join(u'\n');
}

// The cases of which a person of that link kind (1 customer, 2 opponent) has
// a name beginning with the typed text, compared as the quick case search
// compares names: in search form, "*" a wildcard.
QString getACaseByNameCondition(int linkKind, const QString &typed)
{
    // With exists instead of a join, a case that has two customers matching the typed name is
    // listed once. The pattern goes in with the last arg, since a mark such as %1 inside the typed
    // text would be replaced if another arg followed.
    return u"where YP_ID>0 and exists (select 1 from T_CROSSYP join T_SYNALL on SY_ID=CRY_PERSON where CRY_YP=YP_ID "
           "and CRY_KIND=%1 and SY_SNAME like '%2')"_s.arg(linkKind)
        .arg(Oxal_LikePatternUpper(typed));
}

} // namespace

// The widget pointers have no initial value in the class, so buildWidgets has to run before
// connectWidgets, which uses them.
TGetACaseF::TGetACaseF(QWidget *parent)
    : TVell_FormF(parent)
    , CaseQ(new TOxalKbmClientQuery(this))
{
    CaseQ->setObjectName(u"CaseQ"_s);
    buildWidgets();
    connectWidgets();
}

TGetACaseF::~TGetACaseF() = default;

void TGetACaseF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildKeys());
    Gr1 = new TOxalGrid(this);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    // There is no list yet; Make_CaseList enables the grid once a read has succeeded.
    Gr1->setEnabled(false);
    layout->addWidget(Gr1, 1);
    layout->addWidget(buildDetails());
    resize(760, 520);
}

QWidget *TGetACaseF::buildKeys()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *keys = new QHBoxLayout;
    keys->addWidget(new QLabel(u"Επιλογή βάσει..."_s, panel));
    CustOn = getACaseKey(panel, u"CustOn"_s, u"1: Πελάτη"_s);
    AntiOn = getACaseKey(panel, u"AntiOn"_s, u"2:  Αντίδικο"_s);
    IDOn = getACaseKey(panel, u"IDOn"_s, u"3:  ID"_s);
    Arc1On = getACaseKey(panel, u"Arc1On"_s, u"4:  Κωδ.Φακ. Α"_s);
    Arc2On = getACaseKey(panel, u"Arc2On"_s, u"5:  Κωδ.Φακ. Β"_s);
    // The five buttons must be assigned by now, as keyButtons returns just what the members hold.
    for (TOxalHTMLRadioButton *button : keyButtons())
        keys->addWidget(button);
    keys->addStretch(1);
    auto *row = new QHBoxLayout;
    ED1 = new QLineEdit(panel);
    ED1->setObjectName(u"ED1"_s);
    ED1Button = new QToolButton(panel);
    ED1Button->setObjectName(u"ED1Button"_s);
    // In a button's text a single & marks the shortcut letter; doubled, it is shown as one &.
    ED1Button->setText(u"&&"_s);
    AntiNameB = new QPushButton(panel);
    AntiNameB->setObjectName(u"AntiNameB"_s);
    AntiNameB->setAutoDefault(false);
    row->addWidget(ED1, 1);
    row->addWidget(ED1Button);
    row->addWidget(AntiNameB, 2);
    layout->addLayout(keys);
    layout->addLayout(row);
    return panel;
}

QWidget *TGetACaseF::buildDetails()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *details = new QFormLayout;
    UserLabel = getACaseDetail(panel, u"UserLabel"_s);
    CustLabel = getACaseDetail(panel, u"CustLabel"_s);
    AntiLabel = getACaseDetail(panel, u"AntiLabel"_s);
    CourtLabel = getACaseDetail(panel, u"CourtLabel"_s);
    CategLabel = getACaseDetail(panel, u"CategLabel"_s);
    CustStLabel = getACaseDetail(panel, u"CustStLabel"_s);
    details->addRow(u"Χειριστής (Βασικός) :"_s, UserLabel);
    details->addRow(u"Πελάτης (Βασικός) :"_s, CustLabel);
    details->addRow(u"Αντίδικος (Βασικός) :"_s, AntiLabel);
    details->addRow(u"Δικαστήριο (Τρέχον):"_s, CourtLabel);
    details->addRow(u"Κατηγ/ση Υπόθεσης:"_s, CategLabel);
    details->addRow(u"Ιδιότ.Πελάτη:"_s, CustStLabel);
    OkB = new QPushButton(u"ΟΚ"_s, panel);
    OkB->setObjectName(u"OkB"_s);
    OkB->setDefault(true);
    row->addLayout(details, 1);
    row->addWidget(OkB, 0, Qt::AlignBottom);
    return panel;
}

void TGetACaseF::connectWidgets()
{
    const QList<TOxalHTMLRadioButton *> keys = keyButtons();
    // The position in keyButtons is the TKey value: the third button has i = 2, which is KeyID.
    // The index is captured by value because the loop has ended long before a click arrives.
    for (qsizetype i = 0; i < keys.size(); ++i)
        connect(keys.at(i), &TOxalHTMLRadioButton::OnClick, this, [this, i] { ChooseKey(TKey(i)); });
    // textEdited reports the user's typing and not setText, so writing the capitals back does not
    // call this handler again. setText moves the cursor to the end; without putting it back,
    // typing in the middle of the text would jump after one letter.
    connect(ED1, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = ED1->cursorPosition();
        ED1->setText(text.toUpper());
        ED1->setCursorPosition(cursor);
    });
    connect(ED1, &QLineEdit::returnPressed, this, [this] { Make_CaseList(); });
    connect(ED1Button, &QToolButton::clicked, this, [this] { Make_CaseList(); });
    connect(AntiNameB, &QPushButton::clicked, this, [this] { AntiNameBClick(); });
    connect(OkB, &QPushButton::clicked, this, [this] { DoSelect(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { DoSelect(); });
    // Moving to another row in the grid updates the labels through this hook.
    CaseQ->afterScroll = [this](TOxalDataSet &) { showDetails(); };
}

// The order must match TKey. ReadSettings and ChooseKey index this list with a key, while
// connectWidgets and CurrentKey turn a position back into one.
QList<TOxalHTMLRadioButton *> TGetACaseF::keyButtons() const
{
    return {CustOn, AntiOn, IDOn, Arc1On, Arc2On};
}

void TGetACaseF::ReadSettings()
{
    IniSection = GetACaseSection;
    ReadPosSize_FromIni();
    // In the stored order of the keys the last one set wins.
    const std::pair<const char16_t *, TKey> stored[] = {
        {u"BY_CUST", KeyCustomer}, {u"BY_ANTI", KeyOpponent}, {u"BY_ARC1", KeyFileCodeA},
        {u"BY_ARC2", KeyFileCodeB}, {u"BY_ID", KeyID}};
    // The customer is the starting choice and also the default for a missing BY_CUST, so a first
    // run opens with that key. If BY_CUST is missing but BY_ID is stored as true, the loop first
    // takes the customer and then replaces it with KeyID.
    TKey chosen = KeyCustomer;
    for (const auto &[name, key] : stored)
        if (IniReadBool(QString::fromUtf16(name), key == KeyCustomer))
            chosen = key;
    keyButtons().at(chosen)->SetChecked(true);
    ChooseKey(chosen);
}

// The radio buttons themselves hold the choice, with no separate copy to keep in step. Should none
// be checked, the customer key is assumed.
TGetACaseF::TKey TGetACaseF::CurrentKey() const
{
    const QList<TOxalHTMLRadioButton *> keys = keyButtons();
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys.at(i)->Checked())
            return TKey(i);
    return KeyCustomer;
}

void TGetACaseF::ChooseKey(TKey Key)
{
    TOxalHTMLRadioButton *button = keyButtons().at(Key);
    // After a click the button is checked already; after Alt with a digit it is not, so it is set
    // here.
    if (!button->Checked())
        button->SetChecked(true);
    // For a person key the focus goes to the person button, where Enter opens the picker. The
    // other keys need typed text, so the edit gets it.
    if (Key == KeyCustomer || Key == KeyOpponent)
        AntiNameB->setFocus();
    else
        ED1->setFocus();
}

// Opens the picker and returns without reading cases. The list is read later, when the picker
// answers through CallBack.
void TGetACaseF::AntiNameBClick()
{
    const TKey key = CurrentKey();
    if (key == KeyOpponent)
        Vell_ShowAntiPicker(u"Επιλογή Αντιδίκου και εν συνεχεία Υπόθεσης"_s, TGetPersF::ShowSelect, this);
    else if (key == KeyCustomer)
        Vell_ShowCustPicker(u"Επιλογή Πελάτου και εν συνεχεία Υπόθεσης"_s, TGetPersF::ShowSelect, this);
}

// The customer or opponent picker calls this after a pick, with the person's ID in Var_Arr[0] and
// the name in Var_Arr[1]. Both are taken during the call because Appl_Info is shared between
// windows. Calls from other window kinds are ignored.
void TGetACaseF::CallBack(TOxalFormF *W, int What, void *P)
{
    Q_UNUSED(W)
    Q_UNUSED(P)
    if (!Appl_Info || (What != TGetCustF::WindowKind && What != TGetAntiF::WindowKind))
        return;
    const int person = Appl_Info->Var_Arr[0].toInt();
    if (What == TGetCustF::WindowKind)
        Cust_Id = person;
    else
        Anti_id = person;
    AntiNameB->setText(u" [ %1 ] %2 "_s.arg(person).arg(Appl_Info->Var_Arr[1].toString()));
    // The chosen person is the key now, not a name typed before.
    ED1->clear();
    Make_CaseList();
}

bool TGetACaseF::Make_CaseList()
{
    const TKey key = CurrentKey();
    const QString typed = ED1->text().trimmed();
    // Tested before anything is closed or reset, so a refused search leaves the earlier list and
    // its labels in place.
    if ((key == KeyFileCodeA || key == KeyFileCodeB) && typed.isEmpty()) {
        OxalMessageDlg(u"Δεν έχετε συμπληρώσει κανένα ψηφίο του Κωδικού Φακέλου!"_s, mkInformation, {u"&ΟΚ"_s}, 1);
        return false;
    }
    // From here on the previous result is dropped, even if the new read then fails.
    Yp_Count = 0;
    Yp_ID = 0;
    CaseQ->close();
    QString join;
    QString condition;
    switch (key) {
    case KeyOpponent:
    case KeyCustomer: {
        const int linkKind = key == KeyCustomer ? 1 : 2;
        // A typed name takes precedence over a picked person. With nothing typed and no customer
        // picked yet, Cust_Id is still 0 and the condition becomes CRY_PERSON=0.
        if (!typed.isEmpty()) {
            condition = getACaseByNameCondition(linkKind, typed);
            break;
        }
        join = u"join T_CROSSYP on CRY_YP=YP_ID "_s;
        condition = u"where CRY_PERSON=%1 and CRY_KIND=%2 and YP_ID>0"_s.arg(key == KeyCustomer ? Cust_Id : Anti_id)
                        .arg(linkKind);
        break;
    }
    case KeyID: {
        qint32 id = 0;
        // The text 12 gives YP_ID=12. Text that does not convert to an integer gives YP_ID=0,
        // which keeps the statement valid.
        condition = u"where YP_ID=%1"_s.arg(Oxal_TryStrToInt(typed, id) ? id : 0);
        break;
    }
    case KeyFileCodeA:
    case KeyFileCodeB:
        // Both values go in with one arg call, so a place mark typed by the user is not taken for
        // the second one.
        condition = u"where %1 like '%2'"_s.arg(key == KeyFileCodeA ? u"YP_UARC1"_s : u"YP_UARC2"_s,
                                                Oxal_LikePatternUpper(typed));
        break;
    }
    CaseQ->setSQL(getACaseStatement(join, condition));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CaseQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        // The wait cursor is taken off before the message, or it would still show while the user
        // has to press the button.
        QGuiApplication::restoreOverrideCursor();
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    View1->setDataSet(CaseQ);
    // The columns are set up after the first successful read and kept for later ones, so changes
    // the user makes to the grid survive the next search.
    if (JustCreated)
        setUpColumns();
    // The explicit call also blanks the labels when the search found no case.
    showDetails();
    Gr1->setEnabled(true);
    View1->table()->setFocus();
    return true;
}

// Runs once per window, with the dataset already attached to the view. The view and its name take
// the same position in their arrays, and both are set before the stored layout is restored.
void TGetACaseF::setUpColumns()
{
    JustCreated = false;
    Create_cxView_Fields(View1, nullptr, {u"YP_ID"_s}, true);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = false;
    View1->setEditing(false);
    View1->setFooterVisible(true);
    View1->setGroupByBoxVisible(false);
    SetViewArray({View1});
    SetViewNameArray({GetACaseSection});
    Custom_ReStore_Views();
}

void TGetACaseF::showDetails()
{
    // The fields are read in the true branch of the conditions below, so an inactive or empty
    // query gives blank labels and no field access. A person appears as the name followed by the
    // ID, for example NAME [12].
    const bool row = CaseQ->isActive() && !CaseQ->isEmpty();
    const auto number = [this](const QString &field) { return CaseQ->fieldByName(field).asInteger(); };
    const auto person = [this, number](const QString &name, const QString &id) {
        return u"%1 [%2]"_s.arg(CaseQ->fieldByName(name).asString()).arg(number(id));
    };
    UserLabel->setText(row ? Get_UserName(number(u"YP_USER"_s)) : QString());
    CustLabel->setText(row ? person(u"CUST_NAME"_s, u"YP_CUST"_s) : QString());
    AntiLabel->setText(row ? person(u"ANTI_NAME"_s, u"YP_ANTI"_s) : QString());
    CourtLabel->setText(row ? Get_MPL_Descr(number(u"YP_DIKAST"_s)) : QString());
    CategLabel->setText(row ? Get_VC_Descr(number(u"YP_CATEG"_s)) : QString());
    CustStLabel->setText(row ? Get_VC_Descr(number(u"YP_CUSTST"_s)) : QString());
}

void TGetACaseF::DoSelect()
{
    if (!CaseQ->isActive() || CaseQ->isEmpty())
        return;
    // The caller is looked up at this moment instead of being kept as a pointer, so one that has
    // been closed meanwhile comes back as null and the user is told.
    TOxalFormF *caller = Find_WindowForm(ComingType, ComingRecID);
    if (!caller) {
        OxalMessageDlg(u"Δεν μπορείτε να συνεχίσετε!\rΗ πατρική φόρμα έχει κλείσει!"_s, mkNoIcon, {u"&ΟΚ"_s}, 1);
        return;
    }
    // Yp_ID must be set before the call, since the caller reads it from this window, and the
    // window may close only afterwards.
    Yp_ID = CaseQ->fieldByName(u"YP_ID"_s).asInteger();
    caller->CallBack(this, WindowKind, nullptr);
    CloseWindow();
}

bool TGetACaseF::FormKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_1 && key <= Qt::Key_5) {
        // Alt+1 to Alt+5 map to the keys 0 to 4: Alt+3 gives 2, KeyID.
        ChooseKey(TKey(key - Qt::Key_1));
        return true;
    }
    // Enter is taken for the person button and the grid. In the edit it goes on to the base class,
    // and the edit's own returnPressed starts the search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (AntiNameB->hasFocus()) {
            AntiNameBClick();
            return true;
        }
        if (View1->table()->hasFocus()) {
            DoSelect();
            return true;
        }
    }
    if (key == Qt::Key_Escape) {
        CloseWindow();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TGetACaseF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    const TKey key = CurrentKey();
    // Exactly one of the five names is written as true, so ReadSettings finds a single choice the
    // next time.
    for (qsizetype i = 0; i < GetACaseKeyNames.size(); ++i)
        iniWriteBool(GetACaseKeyNames.at(i), key == TKey(i));
    // Before the first successful read no layout has been restored, so there is none to store.
    if (!JustCreated)
        Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void Vell_SelectACase(TOxalFormF *Caller, const QString &Caption)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TGetACaseF::WindowKind, 0, open))
        return;
    auto *picker = TOxalFormF::CreateMDI<TGetACaseF>(TGetACaseF::WindowKind, 0, false, false);
    if (!picker)
        return;
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({picker->CaseQ});
    // ReadSettings needs the built buttons and sets the section from which it reads, so it comes
    // before the window is shown.
    picker->ReadSettings();
    if (Caller) {
        picker->ComingType = Caller->internWindKind;
        picker->ComingRecID = Caller->OxalFormKeyVariant;
    }
    // Named before a list can be read, because the first read restores the grid layout.
    picker->Set_GridIniName(u"SelectACase_Grid"_s);
    picker->SetBasCaption(u"Επιλογή Υπόθεσης "_s + Caption);
    picker->show();
    // Chosen a second time after show, so that the focus is set on the visible window.
    picker->ChooseKey(picker->CurrentKey());
}
