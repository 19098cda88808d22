// The action card: its controls and actions, and the set-up that the opener
// runs once the record has been handed over.
#include "Vell_OneEnCustomF.h"

#include "Vell_CaseThreadTexts.h"
#include "Vell_CommonScript.h"
#include "Vell_OneEnClass.h"
#include "Vell_ShowEnCard.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ButEdit.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Strings.h>
#include <Oxal_TimeEdit.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int EnCardRowHeight = 24;
constexpr int EnCardStampsFull = 100026;
constexpr int EnCardStampsLimited = 100025;
constexpr int EnCardFeesRight = 100003;
constexpr int EnCardFeesFull = 10;
constexpr int EnCardCaseRecordType = 9;
constexpr int EnCardInvoicedLabelHeight = 3;
constexpr int EnCardStateLabelHeight = 15;
constexpr int EnCardHeaderExtra = 30;
const QString EnCardInvoiced = u"5"_s;

// A panel of one row: its label, then the editor from the label's end up to
// the margin.
// The captions of the rows, which line up in one column once all are made.
const char *const EnCardCaption = "EnCardCaption";

QWidget *enCardRow(QWidget *parent, const QString &label, const QList<QWidget *> &editors, QLabel **labelOut = nullptr)
{
    auto *panel = new QWidget(parent);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, TOneEnCustomF::EditorMargin, 0);
    row->setSpacing(TOneEnCustomF::EditorMargin);
    auto *caption = new QLabel(label, panel);
    caption->setObjectName(QString::fromLatin1(EnCardCaption));
    row->addWidget(caption);
    for (QWidget *editor : editors) {
        editor->setParent(panel);
        row->addWidget(editor, 1);
    }
    panel->setFixedHeight(EnCardRowHeight);
    if (labelOut)
        *labelOut = caption;
    return panel;
}

TOxalButEdit *enCardPickerEdit(const char *name)
{
    auto *edit = new TOxalButEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Filled by pickers only; the button says it opens one, as the case
    // card's code buttons do.
    edit->SetReadOnly(true);
    edit->SetBtnCaption(u"..."_s);
    return edit;
}

TOxalTimeEdit *enCardTimeEdit(const char *name)
{
    auto *edit = new TOxalTimeEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

TOxalDateEdit *enCardDateEdit(const char *name)
{
    auto *edit = new TOxalDateEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TOneEnCustomF::TOneEnCustomF(int windowKind, QWidget *parent)
    : TVell_FormF(parent)
    , HeaderPanel(new QWidget(this))
    , CaseLab(new TOxalHTMLabel(HeaderPanel))
    , TypeLekt(new QLabel(HeaderPanel))
    , Label8(new TOxalHTMLabel(HeaderPanel))
    , LGLabel(new QLabel(HeaderPanel))
    , EnshmaLab(new QLabel(HeaderPanel))
    , ExtInvStatePM(new QMenu(this))
    , DirectionPM(new QMenu(this))
{
    internWindKind = windowKind;
    setObjectName(u"OneEnCustomF"_s);
    New_BasCaption = NewCaptionFormat(windowKind);
    Old_BasCaption = OldCaptionFormat(windowKind);
    buildActions();
    buildHeader();
    buildDatePanel();
    buildThreadPanel();
    buildScrollArea();
    Align_CaptionsColumn(findChildren<QLabel *>(QString::fromLatin1(EnCardCaption)), EditorLeft - EditorMargin);
    ToolBar1 = new TOxalWrappingToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->addActions({StoreEnL, EditL, UndoL, CreateNewDocL, RecInfoL, CopyTheEnergL, ExitL});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(HeaderPanel);
    layout->addWidget(DatePanel);
    layout->addWidget(ThreadPanel);
    layout->addWidget(ScrollArea, 1);
    for (int direction : {0, 1, 2, 16})
        DirectionPM->addAction(DirectionText(direction))->setData(direction);
    trapEdits();
    connectCommands();
    resize(720, 640);
}

TOneEnCustomF::~TOneEnCustomF() = default;

QString TOneEnCustomF::NewCaptionFormat(int windowKind)
{
    switch (windowKind) {
    case TOneEnEcoF::WindowKind: return u"Νέα Οικονομική Κίνηση Υπόθεσης: [%1]"_s;
    case TOneEnDocF::WindowKind: return u"Νέος Σύνδεσμος της Υπόθεσης [%1] με Έγγραφο"_s;
    default: return u"Νέα Ενέργεια Υπόθεσης: [%1]"_s;
    }
}

QString TOneEnCustomF::OldCaptionFormat(int windowKind)
{
    switch (windowKind) {
    case TOneEnEcoF::WindowKind: return u"Οικονομική Κίνηση Υπόθεσης: [%1]"_s;
    case TOneEnDocF::WindowKind: return u"Σύνδεσμος Υπόθεσης: [%1] με Έγγραφο"_s;
    default: return u"Ενέργεια Υπόθεσης: [%1]"_s;
    }
}

QString TOneEnCustomF::DirectionText(int direction)
{
    switch (direction) {
    case 0: return u"Μη Ορισθέν"_s;
    case 1: return u"Εισερχόμενο"_s;
    case 2: return u"Εξερχόμενο"_s;
    case 16: return u"Εσωτερικό"_s;
    default: return u"???"_s;
    }
}

QString TOneEnCustomF::DoneText()
{
    return u"Έχει Γίνει"_s;
}

QString TOneEnCustomF::PendingText()
{
    return u"Εκκρεμεί"_s;
}

TOxalAction *TOneEnCustomF::addCardAction(const char *name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

// The card's commands; those beyond storing, undoing, editing, closing, the
// record information, the copy to other cases and the work timer are
// connected by connectCommands.
void TOneEnCustomF::buildActions()
{
    StoreEnL = addCardAction("StoreEnL", u"Καταχώρηση"_s, QKeySequence(Qt::Key_F12));
    UndoL = addCardAction("UndoL", u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    EditL = addCardAction("EditL", u"Μεταβολή"_s, QKeySequence(Qt::Key_F4));
    ExitL = addCardAction("ExitL", u"Κλείσιμο Παραθύρου"_s, QKeySequence(Qt::Key_Escape));
    DisplayFileL = addCardAction("DisplayFileL", u"Άνοιγμα Αρχείου"_s, QKeySequence(Qt::CTRL | Qt::Key_O));
    DuplicateL = addCardAction("DuplicateL", u"Δημιουργία Αντιγράφου της Ενέργειας"_s, {});
    ChangeEnTypeL = addCardAction("ChangeEnTypeL", u"Αλλαγή Είδους Ενέργειας"_s,
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    CopyTheEnergL = addCardAction("CopyTheEnergL", u"Αντιγραφή Ενέργειας σε Άλλες Υποθέσεις"_s, {});
    RecInfoL = addCardAction("RecInfoL", u"Στοιχεία Εγγραφής"_s, {});
    DoEnshmaL = addCardAction("DoEnshmaL", u"Διαχέιριση Ενσήμων"_s, QKeySequence(Qt::Key_F8));
    DoSentInfoL = addCardAction("DoSentInfoL",
                                u"Εμφάνιση / Μεταβολή των Στοιχείων \r\nΚαταγραφής Αποστολής της Ενέργειας\r\nσε "
                                "Εξωτερικούς Συνεργάτες & Αναθέτες"_s,
                                {});
    DoSubFormL = addCardAction("DoSubFormL", u"Εμφάνιση Βοηθητικής Φόρμας"_s, QKeySequence(Qt::Key_F9));
    OpenFolderL = addCardAction("OpenFolderL", QString(), {});
    OpenLgDocL = addCardAction("OpenLgDocL", QString(), {});
    StartTimerL = addCardAction("StartTimerL", u"Έναρξη Χρονομετρητή..."_s, {});
    CreateNewDocL = addCardAction("CreateNewDocL", u"Δημιουργία Νέου Εγγράφου"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DobankCategL = addCardAction("DobankCategL", u"Χαρακτηρισμός Κίνησης<br>(Αφορά Τράπεζα ή Εξωτ.Συνεργάτη)"_s,
                                 QKeySequence(Qt::Key_Insert));
    // Offered only when the action's state asks for them.
    for (TOxalAction *action : {OpenLgDocL, CreateNewDocL, DoSubFormL, DobankCategL})
        action->setVisible(false);
    GuardedActions = {EditL,         DoSubFormL,    DobankCategL, DoEnshmaL,   StartTimerL,
                      ChangeEnTypeL, CopyTheEnergL, DuplicateL,   OpenFolderL, DisplayFileL};
    const auto run = [this](QAction *action, void (TOneEnCustomF::*handler)()) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); });
        });
    };
    run(StoreEnL, &TOneEnCustomF::StoreEnLExecute);
    run(UndoL, &TOneEnCustomF::UndoLExecute);
    run(EditL, &TOneEnCustomF::EditLExecute);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(RecInfoL, &QAction::triggered, this, [this] {
        if (BaseEnClass)
            BaseEnClass->Show_En_RecInfo();
    });
    connect(CopyTheEnergL, &QAction::triggered, this, [this] {
        if (BaseEnClass)
            BaseEnClass->Ask_For_Copy_2Other_Cases();
    });
    // The timers belong to the ledger, which the cards reach by name; the
    // routine only reads the record.
    connect(StartTimerL, &QAction::triggered, this, [this] {
        if (BaseEnClass)
            Vell_Routes().Ledger.Vell_StartChronoForEnerg.Run(StartTimerL->text(), *BaseEnClass);
    });
}

void TOneEnCustomF::buildHeader()
{
    HeaderPanel->setObjectName(u"HeaderPanel"_s);
    CaseLab->setObjectName(u"CaseLab"_s);
    TypeLekt->setObjectName(u"TypeLekt"_s);
    Label8->setObjectName(u"Label8"_s);
    LGLabel->setObjectName(u"LGLabel"_s);
    EnshmaLab->setObjectName(u"EnshmaLab"_s);
    LGLabel->setStyleSheet(u"color: red; font-weight: bold;"_s);
    LGLabel->hide();
    // The header is at least the state label and its room (the floor beside
    // the lines), and grows with the lines it shows: a ledger notice or the
    // stamps' value adds one, which a fixed height drew over the others.
    auto *frame = new QHBoxLayout(HeaderPanel);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(1);
    for (QWidget *part : std::initializer_list<QWidget *>{CaseLab, TypeLekt, Label8, LGLabel, EnshmaLab})
        column->addWidget(part);
    frame->addLayout(column, 1);
    HeaderFloor = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    frame->addItem(HeaderFloor);
    CaseLab->setFixedHeight(18);
}

void TOneEnCustomF::buildDatePanel()
{
    DatePanel = new QWidget(this);
    DatePanel->setObjectName(u"DatePanel"_s);
    DateEd = enCardDateEdit("DateEd");
    TimeEd = enCardTimeEdit("TimeEd");
    LimDateEd = enCardDateEdit("LimDateEd");
    DurationEd = enCardTimeEdit("DurationEd");
    DurationConfEd = enCardTimeEdit("DurationConfEd");
    HasbeenDoneB = new QPushButton(DatePanel);
    HasbeenDoneB->setObjectName(u"HasbeenDoneB"_s);
    EnMemoEd = new QPlainTextEdit(DatePanel);
    EnMemoEd->setObjectName(u"EnMemoEd"_s);
    auto *column = new QVBoxLayout(DatePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(enCardRow(DatePanel, u"Ημερoμηνία Ενέργειας:"_s, {DateEd, new QLabel(u"Ώρα:"_s), TimeEd}));
    column->addWidget(enCardRow(DatePanel, u"Λήξη Προθεσμίας:"_s, {LimDateEd, HasbeenDoneB}));
    column->addWidget(
        enCardRow(DatePanel, u"Χρόνος Απασχ/σης:"_s, {DurationEd, new QLabel(u"Χρόνος Χρέωσης:"_s), DurationConfEd}));
    MemoLab = new QLabel(u" Παρατηρήσεις:"_s, DatePanel);
    column->addWidget(MemoLab);
    column->addWidget(EnMemoEd, 1);
    connect(HasbeenDoneB, &QPushButton::clicked, this, &TOneEnCustomF::HasbeenDoneBClick);
    connect(EnMemoEd, &QPlainTextEdit::textChanged, this, &TOneEnCustomF::limitMemo);
}

void TOneEnCustomF::buildThreadPanel()
{
    ThreadPanel = new QWidget(this);
    ThreadPanel->setObjectName(u"ThreadPanel"_s);
    ThreadCB = new QComboBox;
    ThreadCB->setObjectName(u"ThreadCB"_s);
    AntiCB = new QComboBox;
    AntiCB->setObjectName(u"AntiCB"_s);
    // The thread decides the opponent.
    AntiCB->setEnabled(false);
    auto *row = enCardRow(ThreadPanel, u"Νήμα Ενέργειας:\r\n(αφορά αντίδικο:)"_s, {ThreadCB, AntiCB});
    row->setFixedHeight(2 * EnCardRowHeight);
    auto *layout = new QVBoxLayout(ThreadPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
    connect(ThreadCB, &QComboBox::activated, this, [this] { ThreadCBChange(); });
}

void TOneEnCustomF::buildScrollArea()
{
    ScrollArea = new QScrollArea(this);
    ScrollArea->setObjectName(u"ScrollArea"_s);
    ScrollArea->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    CourtEdB = enCardPickerEdit("CourtEdB");
    CustStEdB = enCardPickerEdit("CustStEdB");
    DepEdB = enCardPickerEdit("DepEdB");
    SymbEdB = enCardPickerEdit("SymbEdB");
    EdikEdB = enCardPickerEdit("EdikEdB");
    LandRegEdB = enCardPickerEdit("LandRegEdB");
    UserEdB = enCardPickerEdit("UserEdB");
    DirectionEdB = enCardPickerEdit("DirectionEdB");
    FNameEdB = new TOxalButEdit;
    FNameEdB->setObjectName(u"FNameEdB"_s);
    FNameEdB->SetBtnCaption(u"..."_s);
    UsrStr1Ed = new TOxalEdit;
    UsrStr1Ed->setObjectName(u"UsrStr1Ed"_s);
    DebitEd = new TOxalNumEdit;
    DebitEd->setObjectName(u"DebitEd"_s);
    CreditEd = new TOxalNumEdit;
    CreditEd->setObjectName(u"CreditEd"_s);
    for (TOxalNumEdit *amount : {DebitEd, CreditEd}) {
        amount->SetDecimals(2);
        amount->SetThousands(true);
    }
    PathLab = new QLabel;
    PathLab->setObjectName(u"PathLab"_s);
    column->addWidget(enCardRow(content, u" Δικαστήριο:"_s, {CourtEdB}));
    column->addWidget(enCardRow(content, u" Ιδιότητα  Πελάτη:"_s, {CustStEdB}));
    column->addWidget(enCardRow(content, u" Δικ.Επιμελητής:"_s, {DepEdB}));
    column->addWidget(enCardRow(content, u" Συμβολαιογράφος:"_s, {SymbEdB}));
    EdikPanel = enCardRow(content, u" Εξωτ.Δικηγόρος:"_s, {EdikEdB});
    column->addWidget(EdikPanel);
    column->addWidget(enCardRow(content, u" Υποθηκοφυλακείο:"_s, {LandRegEdB}));
    column->addWidget(enCardRow(content, u" Χειριστής:"_s, {UserEdB}));
    column->addWidget(enCardRow(content, u" Λεκτικό:"_s, {UsrStr1Ed}));
    AmountPanel = enCardRow(content, u" Χρέωση/Πίστωση:"_s, {DebitEd, CreditEd});
    DirectionPanel = enCardRow(content, u" Εισερχ/νο-Εξερχ/νο:"_s, {DirectionEdB});
    PathPanel = enCardRow(content, QString(), {PathLab});
    FNamePanel = enCardRow(content, u" Αρχείο:"_s, {FNameEdB});
    UsrDefPanel = new QWidget(content);
    UsrDefPanel->setObjectName(u"UsrDefPanel"_s);
    UsrDefPanel->hide();
    for (QWidget *panel : {AmountPanel, DirectionPanel, PathPanel, FNamePanel, UsrDefPanel})
        column->addWidget(panel);
    column->addStretch(1);
    ScrollArea->setWidget(content);
}

// Every edit of a control counts as an edit of the card while changes are trapped.
void TOneEnCustomF::trapEdits()
{
    const auto edited = [this] { Control_Edited(sender()); };
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{DateEd, TimeEd, LimDateEd, DurationEd, DurationConfEd,
                                                              UsrStr1Ed, DebitEd, CreditEd})
        connect(edit, &QLineEdit::textChanged, this, edited);
    for (TOxalButEdit *edit : {CourtEdB, CustStEdB, DepEdB, SymbEdB, EdikEdB, LandRegEdB, UserEdB, DirectionEdB, FNameEdB})
        connect(edit, &TOxalButEditPanel::OnChange, this, edited);
    connect(EnMemoEd, &QPlainTextEdit::textChanged, this, edited);
}

void TOneEnCustomF::limitMemo()
{
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->En_Memo_MaxLen : 0;
    const QString text = EnMemoEd->toPlainText();
    if (limit <= 0 || text.size() <= limit)
        return;
    EnMemoEd->setPlainText(text.left(limit));
    EnMemoEd->moveCursor(QTextCursor::End);
}

bool TOneEnCustomF::isEconomic() const
{
    return internWindKind == TOneEnEcoF::WindowKind;
}

bool TOneEnCustomF::isRelatedFile() const
{
    return internWindKind == TOneEnDocF::WindowKind;
}

void TOneEnCustomF::Before_Display()
{
    Init_Form();
    prepareCommonScript();
    if (isEconomic())
        Full_See_Amoibes = Perm_QueryLevel(EnCardFeesRight) == EnCardFeesFull;
    ApplyClass2Form();
    LockFields(open_mode == ModeExisting);
}

void TOneEnCustomF::Init_Form()
{
    RT_EnClass = std::make_unique<TOneEnClass>(BaseEnClass->DataModule());
    ExtInvStatePM->clear();
    for (int state : {0, 30, 60})
        ExtInvStatePM->addAction(Get_ExtInv_StateDescr(state))->setData(state);
    const bool invoiced = BaseEnClass->EDisp.En_ExtInvID == EnCardInvoiced;
    Label8->setFixedHeight(invoiced ? EnCardInvoicedLabelHeight : EnCardStateLabelHeight);
    HeaderFloor->changeSize(0, Label8->height() + EnCardHeaderExtra, QSizePolicy::Minimum, QSizePolicy::Fixed);
    HeaderPanel->layout()->invalidate();
    StoreEnL->setVisible(false);
    StoreEnL->setEnabled(false);
    IsInEdit = false;
    bool query = false, insert = false, update = false, remove = false;
    Perm_GetRights(EnCardCaseRecordType, query, insert, update, remove);
    CanBeEdited = update;
    Customize_Form();
    if (isEconomic())
        EdikPanel->setVisible(Vell_ApplInfo && Vell_ApplInfo->PlusInfo.DisplayEdikInAllEco);
    const QString format = BaseEnClass->NewInsertedRec ? New_BasCaption : Old_BasCaption;
    SetBasCaption(format.arg(BaseEnClass->EData.En_Ypoth));
}

void TOneEnCustomF::Customize_Form()
{
    Apply_Enshma_Code = Vell_ApplInfo && Vell_ApplInfo->LocalInfo.Local_EnshmaEn_On;
    EnshmaLab->setVisible(Apply_Enshma_Code);
    if (Apply_Enshma_Code) {
        CanFullEditEnshma = Perm_Allowed(EnCardStampsFull);
        CanLimitEditEnshma = Perm_Allowed(EnCardStampsLimited);
    }
    ThreadPanel->show();
    fillThreadLists();
    DirectionPanel->setVisible(isRelatedFile());
    PathPanel->setVisible(isRelatedFile());
    FNamePanel->setVisible(isRelatedFile());
    AmountPanel->setVisible(isEconomic());
    DoSentInfoL->setVisible(BaseEnClass->EData.En_ID > 0);
    CreateUpd_UsrDefObjs();
}

void TOneEnCustomF::fillThreadLists()
{
    TOxalStrings threads;
    TOxalStrings opponents;
    Vell_Fill_ThreadTexts(threads, BaseEnClass->ThreadMT());
    Vell_Fill_ThreadAntiTexts(opponents, BaseEnClass->AntiMT());
    const auto fill = [](QComboBox *list, const TOxalStrings &texts) {
        list->clear();
        for (qsizetype i = 0; i < texts.Count(); ++i)
            list->addItem(texts.Strings(i), texts.Objects(i));
    };
    fill(ThreadCB, threads);
    fill(AntiCB, opponents);
}
