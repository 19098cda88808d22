/*
 * Searches for persons and offers the result to a calling window, in a general form and in forms
 * for customers, opponents and other persons. The Vell_Show functions all go through getPersShow,
 * which finds the open window of the kind or creates one, sets WhatKind and then runs
 * Init_FormCreate. That method turns the kind into settings, and from these it builds the list of
 * search bases. The text lives in asked_key and the basis in the data of the chosen KindB item.
 * Prepare_Show then runs at each opening and fits the buttons and the caller to the request.
 */
#include "Vell_GetPersF.h"

#include "Vell_Fields.h"

#include "Vell_TextToolButton.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_Strings.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These two heights limit the stored size of the case panel; see Init_FormCreate for how they work
// together.
constexpr int GetPersMinAboveCases = 260;
constexpr int GetPersMinCasePanel = 40;
constexpr int GetPersUserKind = 512;
constexpr int GetPersUserInsertRight = 18;

// What each single person kind sets on the search.
struct TGetPersKindSetup
{
    int kind;
    // Copied to WhatSetKind by setUpKind.
    int setKind;
    // The base number of the user-defined search fields. fillKindB reads the lists at this number
    // and at 200 above it, so 1000 brings in 1200 as well.
    int userFieldGroup;
    // Passed to Perm_InsertAllowed. It does not follow the order of the kinds: 32 has right 6 and
    // 64 has right 5.
    int insertRight;
};

// The kinds are separate bits, and just single ones are listed. A combined value such as 3 matches
// no row.
const TGetPersKindSetup getPersKinds[] = {
    {1, 2, 1000, 1}, {2, 3, 2000, 2}, {8, 4, 3000, 3}, {16, 5, 4000, 4},
    {32, 6, 5000, 6}, {64, 7, 6000, 5}, {1024, 9, 7000, 7},
};

// Null means that the kind is not a single listed one; setUpKind then tests for the user kind and
// the general ones.
const TGetPersKindSetup *getPersKindSetup(int kind)
{
    for (const TGetPersKindSetup &setup : getPersKinds)
        if (setup.kind == kind)
            return &setup;
    return nullptr;
}

QToolButton *getPersButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    QToolButton *button = Vell_TextToolButton(parent, name, text, hint);
    // The buttons start hidden. Those that depend on the person kind are shown by setUpKind, and
    // those that depend on the caller's flags by Prepare_Show.
    button->setVisible(false);
    return button;
}

const QString GetPersLabelText =
    u"Πληκτρολογήστε μέρος του <B>Επωνύμου</B> ή της <B>Επωνυμίας</B> και πατήστε Enter για Αναζήτηση. "
    "Μπορείτε να αναζητήσετε και με άλλα πεδία της εγγραφής (<FONT color=\"clRed\">δείτε τη Βοήθεια με F1</FONT>)."_s;

} // namespace

TGetPersF::TGetPersF(QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , CaseQ(new TOxalKbmClientQuery(this))
    , NoWantedFld({u"SY_ISFP"_s, u"SY_LGACC"_s, u"SY_SYSXID_COLL"_s, u"SY_SYSXID"_s, u"SY_DEBITWAY"_s})
{
    VQ->setObjectName(u"VQ"_s);
    CaseQ->setObjectName(u"CaseQ"_s);
    buildWidgets();
    connectWidgets();
    // Alt+T chooses the collection phones here; this window notes no rows.
    NoteSelectedL->setShortcuts({});
}

TGetPersF::~TGetPersF() = default;

void TGetPersF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // A thin red strip across the top, hidden until showRestriction finds that the current user's
    // access is limited.
    RestrShape = new QFrame(this);
    RestrShape->setObjectName(u"RestrShape"_s);
    RestrShape->setFixedHeight(4);
    RestrShape->setStyleSheet(u"background-color: red;"_s);
    RestrShape->setVisible(false);
    layout->addWidget(RestrShape);
    layout->addWidget(buildTop());
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(u"Splitter"_s);
    Splitter->setHandleWidth(4);
    Gr1 = new TOxalGrid(Splitter);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    CasePanel = new QWidget(Splitter);
    CasePanel->setObjectName(u"CasePanel"_s);
    auto *caseLayout = new QVBoxLayout(CasePanel);
    caseLayout->setContentsMargins(0, 0, 0, 0);
    Gr2 = new TOxalGrid(CasePanel);
    Gr2->setObjectName(u"Gr2"_s);
    View2 = new TOxalGridDBTableView;
    View2->setObjectName(u"View2"_s);
    Gr2->addView(View2);
    caseLayout->addWidget(Gr2);
    CasePanel->setVisible(false);
    // The order of these two calls puts the persons above and the cases below.
    Splitter->addWidget(Gr1);
    Splitter->addWidget(CasePanel);
    layout->addWidget(Splitter, 1);
    layout->addWidget(buildButtons());
    resize(760, 520);
}

QWidget *TGetPersF::buildTop()
{
    auto *top = new QWidget(this);
    auto *layout = new QVBoxLayout(top);
    layout->setContentsMargins(2, 2, 2, 2);
    Label1 = new TOxalHTMLabel(top);
    Label1->setObjectName(u"Label1"_s);
    Label1->SetHTMLText({GetPersLabelText});
    Label1->setMinimumHeight(34);
    layout->addWidget(Label1);
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(u"Αναζήτηση βάσει:"_s, top);
    KindB = new QComboBox(top);
    KindB->setObjectName(u"KindB"_s);
    HowCloseLB = new QComboBox(top);
    HowCloseLB->setObjectName(u"HowCloseLB"_s);
    // The items stand in the order of the close constants. DoAcceptMsg compares the current index
    // with them and FormClose stores that index, so moving an item would change what a stored
    // setting means.
    HowCloseLB->addItems({u"Κλείσιμο με την Επιλογή "_s, u"Κλείσιμο με την Έναρξη Μεταβολής"_s,
                          u"Κλείσιμο με την Καταχώρηση "_s, u"Μή Κλείσιμο"_s});
    HowCloseLB->setCurrentIndex(CloseOnEdit);
    ASKLEKT = new QLineEdit(top);
    ASKLEKT->setObjectName(u"ASKLEKT"_s);
    getPersB = new QToolButton(top);
    getPersB->setObjectName(u"getPersB"_s);
    getPersB->setText(u"..."_s);
    getPersB->setToolTip(u"Αναζήτηση"_s);
    row->addWidget(caption);
    row->addWidget(KindB);
    row->addWidget(HowCloseLB);
    row->addWidget(ASKLEKT, 1);
    row->addWidget(getPersB);
    layout->addLayout(row);
    return top;
}

QWidget *TGetPersF::buildButtons()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    kartB = getPersButton(panel, u"kartB"_s, u"Κάρτα"_s, u"Κάρτα Στοιχείων"_s);
    AddB = getPersButton(panel, u"AddB"_s, u"Εισαγωγή"_s, u"Εισαγωγή"_s);
    MOB = getPersButton(panel, u"MOB"_s, u"MO "_s,
                        u"Κάντε κλικ εδώ αν θέλετε να «καθαρίσετε» το πεδίο\r\nώστε να πάρει την τιμή «Μη Ορισθέν»"_s);
    CasesB = getPersButton(panel, u"CasesB"_s, u"Υποθέσεις"_s,
                           u"Κάντε κλικ εδώ να Εμφανίσετε/Αποκρύψετε\r\nτην Λίστα Υποθέσεων του Ατόμου\r\n(αν είναι πάρα "
                           "πολλές εμφανίζονται οι τελευταίες ...1000)\r\n"_s);
    GridB = getPersButton(panel, u"GridB"_s, u"Set"_s,
                          u"Κάντε κλικ εδώ για να δείτε\r\nσε Grid τα στοιχεία των εμφανιζόμενων προσώπων\r\n"_s);
    DetB = getPersButton(panel, u"DetB"_s, u"Υποθέσεις"_s, u"Υποθέσεις"_s);
    CustomizeB = getPersButton(panel, u"CustomizeB"_s, u"Προσαρμογή Στηλών"_s, u"Προσαρμογή Στηλών"_s);
    SelectB = getPersButton(panel, u"SelectB"_s, u"Επιλογή Εγγραφής"_s, u"Επιλογή Εγγραφής"_s);
    ExitB = getPersButton(panel, u"ExitB"_s, u"Έξοδος"_s, u"Έξοδος"_s);
    // Leaving the window does not depend on kind or flags, so this button is visible from the
    // start.
    ExitB->setVisible(true);
    for (QToolButton *button : {kartB, AddB, MOB, CasesB, GridB, DetB, CustomizeB})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(SelectB);
    row->addWidget(ExitB);
    return panel;
}

void TGetPersF::connectWidgets()
{
    connect(ASKLEKT, &QLineEdit::returnPressed, this, [this] { getPersBClick(); });
    // textChanged also fires when code clears the edit, so asked_key follows StartNewSearch as
    // well as typing.
    connect(ASKLEKT, &QLineEdit::textChanged, this, [this](const QString &text) { asked_key = text; });
    connect(getPersB, &QToolButton::clicked, this, [this] { getPersBClick(); });
    connect(KindB, &QComboBox::currentIndexChanged, this, [this] { KindBChange(); });
    connect(kartB, &QToolButton::clicked, this, [this] { kartBClick(); });
    connect(ExitB, &QToolButton::clicked, this, [this] { CloseWindow(); });
    connect(AddB, &QToolButton::clicked, this, [this] { AddBClick(); });
    connect(MOB, &QToolButton::clicked, this, [this] { MOBClick(); });
    connect(CasesB, &QToolButton::clicked, this, [this] { CasesBClick(); });
    connect(GridB, &QToolButton::clicked, this, [this] { GridBClick(); });
    connect(SelectB, &QToolButton::clicked, this, [this] { SelectBClick(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { View1DblClick(); });
    connect(View2->table(), &QAbstractItemView::doubleClicked, this, [this] {
        // A double click with no case loaded would have no ID to read, so it is ignored.
        if (CaseQ->isActive() && !CaseQ->isEmpty())
            Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Υπόθεση"_s, CaseQ->fieldByName(u"YP_ID"_s).asInteger());
    });
}

// Runs once for a new window, after WhatKind has been set, because the layout name, the settings
// section and the search bases are derived from it.
void TGetPersF::Init_FormCreate()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ, CaseQ});
    VQ->close();
    ASKLEKT->clear();
    AcceptMessages = true;
    const QString kind = QString::number(WhatKind);
    SetViewArray({View1, View2});
    // The kind is part of the name, so customers use GET_PERSON_1 and opponents GET_PERSON_2, and
    // their column layouts stay apart. The settings section below is divided in the same way.
    SetViewNameArray({u"GET_PERSON_"_s + kind, u"View2"_s});
    IniSection = u"GET_SYNALL_"_s + kind;
    ReadPosSize_FromIni();
    // A stored number outside the list is pulled to its nearest end: -1 becomes 0, and one that is
    // too high becomes CloseNever.
    HowCloseLB->setCurrentIndex(qBound(0, IniReadInteger(u"AutoCloseSelectWind"_s, CloseOnEdit), int(CloseNever)));
    if (WhatKind == 2) {
        const int stored = IniReadInteger(u"CasePanel_H"_s, m_casePanelHeight);
        // The window's height must have been read already, as it limits the panel. At a height of
        // 520 a stored 400 is cut to 520 - 260 = 260. At a height of 280 the limit would be 20, so
        // the minimum of 40 applies.
        m_casePanelHeight = qMax(GetPersMinCasePanel, qMin(stored, height() - GetPersMinAboveCases));
    }
    Set_GridIniName(u"Get_Synall_Coll"_s);
    // Shown first, because setUpKind may hide it again for the general kinds.
    GridB->setVisible(true);
    setUpKind();
    // Must follow setUpKind, which sets UseSpecialAA and Base_UsrDefFld; both decide which items
    // are added.
    fillKindB();
    showRestriction();
    ASKLEKT->setFocus();
}

// Turns WhatKind into rights, buttons and search options. A kind from the table takes its row, the
// user kind has its own right to insert, and the general kinds cannot insert since a new person
// needs one definite kind.
void TGetPersF::setUpKind()
{
    if (const TGetPersKindSetup *setup = getPersKindSetup(WhatKind)) {
        const bool party = WhatKind == 1 || WhatKind == 2;
        // The serial number search is offered to customers and opponents, each by its own option.
        // Other kinds in the table, or missing application information, give false.
        UseSpecialAA = party && Vell_ApplInfo
            && (WhatKind == 1 ? Vell_ApplInfo->PlusInfo.Use_CustAA : Vell_ApplInfo->PlusInfo.Use_AntiAA);
        CasesB->setVisible(party);
        Base_UsrDefFld = setup->userFieldGroup;
        WhatSetKind = setup->setKind;
        perm_ins = Perm_InsertAllowed(setup->insertRight);
        AddB->setEnabled(perm_ins);
    } else if (WhatKind == GetPersUserKind) {
        UseSpecialAA = true;
        perm_ins = Perm_InsertAllowed(GetPersUserInsertRight);
        AddB->setEnabled(perm_ins);
    } else if (WhatKind == PersonSearchAllKinds || WhatKind == -1) {
        UseSpecialAA = false;
        AddB->setEnabled(false);
        GridB->setVisible(false);
    }
    // The kind 65535 has no set kind and no list of a set to open.
    if (WhatKind == PersonSearchAnyKind)
        GridB->setVisible(false);
}

void TGetPersF::fillKindB()
{
    // Clearing and filling the box would fire currentIndexChanged several times. The signals are
    // held back here, and KindBChange is called once at the end instead.
    const QSignalBlocker blocker(KindB);
    KindB->clear();
    // AltKey selects these ten by position, so their order must match the shortcut in their text.
    // Further bases belong after them.
    const std::pair<const char16_t *, int> items[] = {
        {u"Επώνυμο,Όνομα (Alt+1)", PersonSearchName},         {u"Τηλέφωνα (Alt+2)", PersonSearchPhones},
        {u"Fax (Alt+3)", PersonSearchFax},                    {u"Κινητό  (Alt+4)", PersonSearchMobile},
        {u"Ταυτότητα  (Alt+5)", PersonSearchIdentity},        {u"ΑΦΜ  (Alt+6) ", PersonSearchTaxNumber},
        {u"Επαφή  (Alt+7)", PersonSearchContact},             {u"Ταχ.Κωδικός  (Alt+8)", PersonSearchPostCode},
        {u"Δ/νση  (Alt+9)", PersonSearchAddress},             {u"Επώνυμο,Όνομα & Επαφή  (Alt+0)", PersonSearchNameOrContact}};
    for (const auto &[text, code] : items)
        KindB->addItem(QString::fromUtf16(text), code);
    // Because this item may be missing, the collection phones stand at index 11 with it and at
    // index 10 without it. AltKey therefore finds both by their code.
    if (UseSpecialAA)
        KindB->addItem(u"Συνεχόμενος Α/Α  (Alt+A)"_s, PersonSearchSerial);
    KindB->addItem(u"Σύνολο Τηλεφώνων!  (Alt+Τ)"_s, PersonSearchCollectionPhones);
    // For customers the base is 1000, so the lists 1000 and 1200 are added. The code of each field
    // comes from the object stored beside its text.
    if (Base_UsrDefFld > 0) {
        TOxalStrings fields;
        Vell_FillPersonUsrFieldList(fields, Base_UsrDefFld, true);
        Vell_FillPersonUsrFieldList(fields, Base_UsrDefFld + 200, true);
        for (qsizetype i = 0; i < fields.Count(); ++i)
            KindB->addItem(fields.Strings(i), int(fields.Objects(i)));
    }
    KindB->setCurrentIndex(0);
    // The opened list shows its items without scrolling, however many user fields were added.
    KindB->setMaxVisibleItems(KindB->count());
    KindBChange();
    ASKLEKT->setFocus();
}

void TGetPersF::showRestriction()
{
    const TVell_PersonAccess access = Vell_CurrentPersonAccess();
    // Hidden first, so that the early return leaves no strip behind.
    RestrShape->setVisible(false);
    if (!access.InForce)
        return;
    int level = 0;
    QString hint = u"Υφίσταται Περιορισμός Πρόσβασης"_s;
    switch (WhatKind) {
    case 1: level = access.Customers; break;
    case 2: level = access.Opponents; break;
    case 1024: level = access.Contacts; break;
    case PersonSearchAllKinds:
    case PersonSearchAnyKind:
        // The levels are added up because a limit on one of the three is enough: 0, 1 and 0 give
        // 1, and the strip is shown. A kind without a case here keeps level 0.
        level = access.Customers + access.Opponents + access.Contacts;
        hint = u"Υφίσταται Περιορισμός Πρόσβασης σε τουλάχιστον ένα είδος Συναλλασσομένων"_s;
        break;
    default: break;
    }
    RestrShape->setVisible(level > 0);
    RestrShape->setToolTip(hint);
}

void TGetPersF::Prepare_Show(const QString &Caption, int Flags, TOxalFormF *Caller)
{
    QString caption = Caption;
    // An empty caption gets a default: the general search has its own description, and the other
    // windows name their person kind.
    if (caption.isEmpty()) {
        caption = internWindKind == WindowKind ? Vell_Get_SynallKindDescr(-1, 4)
                                               : u"Εύρεση/Επιλογή "_s + Vell_Get_SynallKindDescr(WhatKind, 3);
    }
    const bool select = Flags & ShowSelect;
    SelectB->setVisible(select);
    // With ShowSelect alone, both the select button and the MO button appear. Adding HideNotSet
    // takes the second away, for a caller that cannot accept an unset value.
    MOB->setVisible(select && !(Flags & HideNotSet));
    kartB->setVisible(Flags & ShowCard);
    AddB->setVisible(Flags & ShowAdd);
    DetB->setVisible(false);
    SetBasCaption(caption);
    Update_Caption();
    // Set at each opening, so a reused window answers the latest caller and not the first one.
    CallBackWind = Caller;
}

// Drops the old result, empties the text and goes back to the first basis. Changing the edit and
// the box also updates asked_key and the colour of the box through their signals.
void TGetPersF::StartNewSearch()
{
    VQ->close();
    ASKLEKT->clear();
    KindB->setCurrentIndex(0);
}

// The code comes from the item's data and not from its index, since the optional items shift the
// positions. With nothing selected the result is 0.
int TGetPersF::SearchBy() const
{
    return KindB->currentData().toInt();
}

// Returns false and leaves the choice as it was if this window does not offer the basis, such as
// the serial number when UseSpecialAA is off.
bool TGetPersF::SelectSearchBy(int Code)
{
    const int index = KindB->findData(Code);
    if (index < 0)
        return false;
    KindB->setCurrentIndex(index);
    return true;
}

// A basis other than the first is shown in bold red, to remind the user that the text will not be
// looked up as a name.
void TGetPersF::KindBChange()
{
    const bool first = KindB->currentIndex() <= 0;
    KindB->setStyleSheet(first ? QString() : u"QComboBox { background: white; color: red; font-weight: bold; }"_s);
}

bool TGetPersF::AltKey(int key)
{
    // Alt+1 gives index 0 and Alt+9 gives index 8; Alt+0 stands for the tenth item, index 9.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        KindB->setCurrentIndex(key - Qt::Key_1);
    else if (key == Qt::Key_0)
        KindB->setCurrentIndex(9);
    else if (key == Qt::Key_A)
        SelectSearchBy(PersonSearchSerial);
    else if (key == Qt::Key_T)
        SelectSearchBy(PersonSearchCollectionPhones);
    else
        return false;
    // Called directly because the box sends no signal when the chosen index is the one it already
    // had.
    KindBChange();
    return true;
}

bool TGetPersF::FormKeyDown(QKeyEvent *event)
{
    // An Alt combination that AltKey does not know goes on to the tests below and then to the base
    // class.
    if (event->modifiers() & Qt::AltModifier)
        if (AltKey(event->key()))
            return true;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the grid acts like a double click. In the search edit it is left to returnPressed,
    // which starts the search.
    if (enter && View1->table()->hasFocus()) {
        View1DblClick();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        CloseWindow();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

// The message number comes first, the window kind having been matched.
void TGetPersF::DoAcceptMsg(int Message, int lParam, bool &handled)
{
    Q_UNUSED(lParam)
    const int closeWhen = HowCloseLB->currentIndex();
    switch (Message) {
    case MsgClose: CloseWindow(); break;
    case MsgSearchAgain: prepare_data(); break;
    // When a card goes into editing or is stored, the window closes if the user chose that moment
    // in HowCloseLB. Otherwise it stays open, but the message still counts as handled.
    case MsgCardEditing:
        if (closeWhen == CloseOnEdit)
            CloseWindow();
        break;
    case MsgCardStored:
        if (closeWhen == CloseOnStore)
            CloseWindow();
        break;
    // Unknown messages return here, so handled keeps the value it came with.
    default: return;
    }
    handled = true;
}

void TGetPersF::AddBClick()
{
}

void TGetPersF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteInteger(u"AutoCloseSelectWind"_s, HowCloseLB->currentIndex());
    // Kept for opponents, the one kind that reads it back. A hidden panel has no useful height of
    // its own, so the remembered one is written instead.
    if (WhatKind == 2)
        IniWriteInteger(u"CasePanel_H"_s, CasePanel->isVisible() ? CasePanel->height() : m_casePanelHeight);
    // While JustCreated is still set, the stored layout is left untouched.
    if (!JustCreated)
        Custom_Store_Views();
    SetFind_SQL.clear();
    TVell_FormF::FormClose(Action);
}

void TGetCustF::AddBClick()
{
    Vell_Routes().Persons.Vell_NewCustomer.Run(AddB->text());
}

void TGetAntiF::AddBClick()
{
    Vell_Routes().Persons.Vell_NewOpponent.Run(AddB->text());
}

// Passes the person kind along, because this one class serves several kinds, unlike the customer
// and opponent forms.
void TGetLspF::AddBClick()
{
    Vell_Routes().Persons.Vell_NewOtherPerson.Run(AddB->text(), WhatKind);
}

// Gives the person kind for a picker's window kind, or 0 for an unknown one. The two do not rise
// together: 153 gives 32 and 155 gives 16.
int Vell_LspPickerPersonKind(int WindowKind)
{
    switch (WindowKind) {
    case 152: return 8;
    case 153: return 32;
    case 154: return 64;
    case 155: return 16;
    case 160: return 1024;
    default: return 0;
    }
}

namespace {

// The shared steps of the show routines: the open window of the kind, or a
// new one set up once for the person kind.
template <class Form>
void getPersShow(int windowKind, int personKind, const QString &caption, int flags, TOxalFormF *caller)
{
    // One window per window kind is looked for under key 0, so a second request reuses the first
    // window.
    TGetPersF *form = qobject_cast<TGetPersF *>(Find_WindowForm(windowKind, 0));
    if (!form) {
        form = TOxalFormF::CreateMDI<Form>(windowKind, 0, false, false);
        if (!form)
            return;
        form->JustCreated = true;
        // The kind must be in place before Init_FormCreate, which derives the settings from it.
        form->WhatKind = personKind;
        form->Init_FormCreate();
    } else {
        form->WhatKind = personKind;
        // A window left open after a search serves the next caller afresh:
        // its old basis (a tax number, say) would look up the name typed next.
        form->StartNewSearch();
    }
    // The group box is turned on for the general search, whose result can mix several person
    // kinds.
    if (windowKind == TGetPersF::WindowKind)
        form->View1->setGroupByBoxVisible(true);
    form->Prepare_Show(caption, flags, caller);
    form->show();
    form->BringToFront();
    // Comes after show and BringToFront, so the user can type the next search at once.
    form->ASKLEKT->setFocus();
}

} // namespace

void Vell_ShowPersonSearch(int PersonKind, const QString &Caption, int Flags, TOxalFormF *Caller)
{
    getPersShow<TGetPersF>(TGetPersF::WindowKind, PersonKind, Caption, Flags, Caller);
}

void Vell_ShowCustPicker(const QString &Caption, int Flags, TOxalFormF *Caller)
{
    getPersShow<TGetCustF>(TGetCustF::WindowKind, 1, Caption, Flags, Caller);
}

void Vell_ShowAntiPicker(const QString &Caption, int Flags, TOxalFormF *Caller)
{
    getPersShow<TGetAntiF>(TGetAntiF::WindowKind, 2, Caption, Flags, Caller);
}

// Each of these kinds has its own window kind, so pickers for different kinds can be open side by
// side. An unknown window kind gives person kind 0, which has no row in the setup table.
void Vell_ShowLspPicker(const QString &Caption, int Flags, int WindowKind, TOxalFormF *Caller)
{
    getPersShow<TGetLspF>(WindowKind, Vell_LspPickerPersonKind(WindowKind), Caption, Flags, Caller);
}
