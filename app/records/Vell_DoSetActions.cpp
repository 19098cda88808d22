// The set operations window: its pages, the kind menu and the choice of
// the sets each page works on.
#include "Vell_DoSetActions.h"

#include "Vell_SelectRecSet.h"

#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_RecTypes.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const QString setActionsSection = u"SET_ACTIONS"_s;
const QString setActionsNewSetKey = u"NewSetPlusOn"_s;
const QString setActionsTimeFormat = u"ddd, dd.mm.yy hh:nn"_s;
constexpr int setActionsDescrMax = 255;

struct TSetActionsPageDef
{
    const char16_t *radio;
    const char16_t *page;
};

// The position in this table is the page number: it becomes the radio button's tag and the index
// of the tab. A new page must take the same place here, in the page constants and in the order of
// the addTab calls.
const TSetActionsPageDef setActionsPages[] = {
    {u"Ένωση Set", u"Ένωση"},
    {u"Τομή Set", u"Τομή"},
    {u"Επιμερισμός Set", u"Επιμερισμός Set"},
    {u"Νέο Set με τις εγγραφές του Set Α εκτός όσων υπάρχουν και στο Set B", u"Set A - Set B"},
    {u"Προσθήκη Επιλεγμένων Εγγραφών σε προϋπάρχον Set ίδιου τύπου", u"Προσθήκη Εγγραφών"},
};

// One line of the kind menu. The tag travels in the menu action, and kinds is the comma-separated
// list of set kinds that the picker then offers; one line can cover several kinds, as the one for
// actions does.
struct TSetActionsKindItem
{
    const char16_t *caption;
    int tag;
    const char16_t *kinds;
};

// The tags must differ, because KindsOfMenuTag takes the first line that matches.
const TSetActionsKindItem setActionsKindItems[] = {
    {u"Υποθέσεων", 34, u"34"},
    {u"Ενεργειών", 9, u"1024,2048,4096,3072,6144,7168,5120"},
    {u"Πελατών", 1, u"2"},
    {u"Αντιδίκων", 2, u"3"},
    {u"Επαφών", 7, u"9"},
};

// The record-type code whose caption names a set kind; person kinds are
// numbered apart in sets.
int setActionsRecType(int kind)
{
    // Kind 2 gives code 1 and kind 9 gives code 7, the same pairs as in the kind menu above. Kinds
    // without a case of their own, such as 34 or 1024, are already record-type codes and pass
    // unchanged.
    switch (kind) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 6;
    case 7: return 5;
    case 9: return 7;
    default: return kind;
    }
}

QString setActionsTime(const TRecSet_InfoType &set)
{
    return Oxal_FormatDateTime(setActionsTimeFormat, set.When_Ins);
}

TOxalBitBtn *setActionsButton(QWidget *parent, const QString &name)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setMinimumWidth(360);
    // Blank until a set is chosen: the picture says that it picks one.
    Oxal_GiveMainImage(*button, OxalImages::Kind);
    return button;
}

// The user cannot type here; the lines come from the sets chosen for the page.
QPlainTextEdit *setActionsMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    return memo;
}

} // namespace

// Creates the widgets, the pages and the datasets, but reads no settings and opens nothing.
// Prepare must run before the window is shown.
TVell_SetActionsF::TVell_SetActionsF(QWidget *parent)
    : TOxalcxFormF(parent)
    , PG(new QTabWidget(this))
    , NewMemoPanel(new QWidget(this))
    , NewDescr(new QPlainTextEdit(NewMemoPanel))
    , BasicPM(new QMenu(this))
    , DoSetL(new QAction(u"Εκτέλεση"_s, this))
    , DoSetB(new QPushButton(this))
    , PinakT(new TOxalDataSet(this))
    , OldQ(new TOxalKbmClientQuery(this))
    , DestSetQ(new TOxalKbmClientQuery(this))
    , DestDSetQ(new TOxalKbmClientQuery(this))
{
    bool_FreeAfterUse = true;
    IniSection = setActionsSection;
    PG->setObjectName(u"PG"_s);
    NewDescr->setObjectName(u"NewDescr"_s);
    DoSetL->setObjectName(u"DoSetL"_s);
    DoSetL->setToolTip(u"Εκτέλεση Επιλεγμένης Λειτουργίας"_s);
    DoSetB->setObjectName(u"DoSetB"_s);
    DoSetB->setText(DoSetL->text());
    DoSetB->setToolTip(DoSetL->toolTip());
    addAction(DoSetL);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    for (int tag = 0; tag < int(std::size(setActionsPages)); ++tag) {
        auto *radio = new QRadioButton(QString::fromUtf16(setActionsPages[tag].radio), left);
        radio->setObjectName(u"PageRadio%1"_s.arg(tag));
        // The page number is kept on the radio button, where the toggled handler reads it.
        radio->setProperty("tag", tag);
        PageRadios.append(radio);
        leftLayout->addWidget(radio);
    }
    leftLayout->addStretch();
    leftLayout->addWidget(DoSetB);

    // The tabs are added in the order of the page numbers, since SelectPage uses the number as the
    // tab index. The union and intersection pages share one builder, which fills the members
    // passed by reference.
    PG->addTab(buildUnionPage(PG, USetbasic, UAddSet, UMemo), QString::fromUtf16(setActionsPages[UnionPage].page));
    PG->addTab(buildUnionPage(PG, ISetBasic, IAddSet, IMemo), QString::fromUtf16(setActionsPages[IntersectPage].page));
    PG->addTab(buildSplitPage(PG), QString::fromUtf16(setActionsPages[SplitPage].page));
    PG->addTab(buildMinusPage(PG), QString::fromUtf16(setActionsPages[MinusPage].page));
    PG->addTab(buildPlusPage(PG), QString::fromUtf16(setActionsPages[PlusPage].page));
    // The shared builder cannot know which page it makes, so the object names are given here.
    USetbasic->setObjectName(u"USetbasic"_s);
    UAddSet->setObjectName(u"UAddSet"_s);
    UMemo->setObjectName(u"UMemo"_s);
    ISetBasic->setObjectName(u"ISetBasic"_s);
    IAddSet->setObjectName(u"IAddSet"_s);
    IMemo->setObjectName(u"IMemo"_s);

    NewMemoPanel->setObjectName(u"NewMemoPanel"_s);
    auto *memoLayout = new QVBoxLayout(NewMemoPanel);
    memoLayout->addWidget(new QLabel(u"Περιγραφή Νέου Set:"_s, NewMemoPanel));
    memoLayout->addWidget(NewDescr);
    NewDescr->setMaximumHeight(60);

    auto *right = new QVBoxLayout;
    right->addWidget(PG, 1);
    right->addWidget(NewMemoPanel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addLayout(right, 1);

    PinakT->setObjectName(u"PinakT"_s);
    // The subsets to be made by a split, one row for each, held in memory: description, number of
    // records and a local ID.
    PinakT->addFields({{u"Pi_Descr"_s, TOxalFieldType::String, 255},
                       {u"Pi_RecNum"_s, TOxalFieldType::Integer},
                       {u"Pi_ID"_s, TOxalFieldType::Integer}});
    OldQ->setObjectName(u"OldQ"_s);
    DestSetQ->setObjectName(u"DestSetQ"_s);
    DestDSetQ->setObjectName(u"DestDSetQ"_s);
    // Comes after the pages are built, because the connections need their buttons.
    connectWidgets();
    resize(900, 520);
}

TVell_SetActionsF::~TVell_SetActionsF() = default;

QWidget *TVell_SetActionsF::buildUnionPage(QWidget *parent, TOxalBitBtn *&base, QPushButton *&add, QPlainTextEdit *&memo)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    base = setActionsButton(page, QString());
    add = new QPushButton(u"Προσθήκη Set"_s, page);
    // Hidden until a base set is chosen: further sets must be of the base's kind, which is not
    // known before that.
    add->hide();
    memo = setActionsMemo(page, QString());
    auto *row = new QHBoxLayout;
    row->addWidget(base, 1);
    row->addWidget(add);
    layout->addLayout(row);
    layout->addWidget(memo, 1);
    return page;
}

QWidget *TVell_SetActionsF::buildSplitPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    BSetBasic = setActionsButton(page, u"BSetBasic"_s);
    BSetNum = new QSpinBox(page);
    BSetNum->setObjectName(u"BSetNum"_s);
    // The box starts at 0, so the 2 that Prepare sets counts as a change and creates the first
    // rows.
    BSetNum->setRange(0, 999);
    Grid = new TOxalGrid(page);
    Grid->setObjectName(u"Grid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    auto *row = new QHBoxLayout;
    row->addWidget(BSetBasic, 1);
    row->addWidget(new QLabel(u"# SubSets:"_s, page));
    row->addWidget(BSetNum);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(Grid, 1);
    return page;
}

QWidget *TVell_SetActionsF::buildMinusPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    ASetB = setActionsButton(page, u"ASetB"_s);
    BSETB = setActionsButton(page, u"BSETB"_s);
    auto *layout = new QGridLayout(page);
    layout->addWidget(new QLabel(u"Set A:"_s, page), 0, 0);
    layout->addWidget(ASetB, 0, 1);
    layout->addWidget(new QLabel(u"Set B:"_s, page), 1, 0);
    layout->addWidget(BSETB, 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *TVell_SetActionsF::buildPlusPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *text = new QLabel(u"<br><b>Προσθήκη Εγγραφών σε προϋπάρχον Set</b><br>Αφού επιλέξετε ένα Set για να "
                            "προσθέσετε ομοειδείς εγγραφές συμπληρώστε τα ID τους χωρισμένα με κόμμα μεταξύ τους "_s,
                            page);
    text->setWordWrap(true);
    PlusSetB = setActionsButton(page, u"PlusSetB"_s);
    PlusM = new QPlainTextEdit(page);
    PlusM->setObjectName(u"PlusM"_s);
    NewSetPlusOn = new QCheckBox(u"Δημιουργία Νέου Set"_s, page);
    NewSetPlusOn->setObjectName(u"NewSetPlusOn"_s);
    NewSetPlusOn->setToolTip(u"Επιλεγμένο: νέο Set με όλες τις εγγραφές\rΜη επιλεγμένο: προσθήκη στο υπάρχον Set"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(PlusSetB);
    layout->addWidget(PlusM, 1);
    layout->addWidget(NewSetPlusOn);
    return page;
}

// The menu is shared by the buttons that ask for a kind. Its first action is a disabled heading,
// which pickWithKindMenu rewords before each use; it must stay first and carry no data.
void TVell_SetActionsF::buildKindMenu()
{
    BasicPM->clear();
    QAction *header = BasicPM->addAction(QString());
    header->setObjectName(u"BasicPMHeader"_s);
    header->setEnabled(false);
    BasicPM->addSeparator();
    for (const TSetActionsKindItem &item : setActionsKindItems) {
        QAction *action = BasicPM->addAction(QString::fromUtf16(item.caption));
        action->setData(item.tag);
    }
}

void TVell_SetActionsF::connectWidgets()
{
    for (QRadioButton *radio : std::as_const(PageRadios))
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            // A change of page toggles two radio buttons, the old one off and the new one on; only
            // the one going on selects a page.
            if (on)
                SelectPage(radio->property("tag").toInt());
        });
    connect(DoSetL, &QAction::triggered, this, [this] { Oxal_GuardedRun(DoSetL->text(), [this] { DoSetLExecute(); }); });
    // The button triggers the action instead of calling the work itself, so both ways pass through
    // the guarded run.
    connect(DoSetB, &QPushButton::clicked, DoSetL, &QAction::trigger);
    connect(NewSetPlusOn, &QCheckBox::toggled, this, &TVell_SetActionsF::updateDescriptionPanel);
    // The description is one line of at most 255 characters.
    connect(NewDescr, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = NewDescr->toPlainText();
        QString oneLine = typed;
        // A line break becomes a space and the rest is cut, so 260 characters leave 255. Setting
        // the text fires this handler once more; by then the text equals its one-line form and the
        // handler stops. Setting it also moves the cursor to the start, hence the move to the end.
        oneLine.replace(u'\n', u' ').truncate(setActionsDescrMax);
        if (oneLine != typed) {
            NewDescr->setPlainText(oneLine);
            NewDescr->moveCursor(QTextCursor::End);
        }
    });
    connect(USetbasic, &QPushButton::clicked, this, [this] {
        pickWithKindMenu(USetbasic, u"Επιλογή Είδους Βασικού Σετ"_s, u"Επιλογή Βασικού Set"_s, UnionBase);
    });
    connect(ISetBasic, &QPushButton::clicked, this, [this] {
        pickWithKindMenu(ISetBasic, u"Επιλογή Είδους Σετ για Κοινή Τομή"_s, u"Επιλογή Βασικού Set"_s, IntersectBase);
    });
    connect(BSetBasic, &QPushButton::clicked, this, [this] {
        pickWithKindMenu(BSetBasic, u"Επιλογή Είδους Σετ π/Επιμερισμό"_s, u"Επιλογή Set Για Επιμερισμό"_s, SplitSource);
    });
    connect(ASetB, &QPushButton::clicked, this, [this] {
        pickWithKindMenu(ASetB, u"Επιλογή Είδους Σετ για Αφαίρεση"_s, u"Επιλογή Βασικού Set"_s, MinusA);
    });
    connect(PlusSetB, &QPushButton::clicked, this, [this] {
        pickWithKindMenu(PlusSetB, u"Επιλογή Είδους Σετ π/Πρόσθεση Εγγρ."_s, u"Επιλογή Αρχικού Set"_s, PlusTarget);
    });
    // A set added to a base needs no kind menu. The kind is read from the member at the moment of
    // the click, so it is that of the base chosen last.
    connect(UAddSet, &QPushButton::clicked, this, [this] { pickOfKinds(u"Προσθήκη Set"_s, UBas_SetKindStr, UnionAdded); });
    connect(IAddSet, &QPushButton::clicked, this,
            [this] { pickOfKinds(u"Προσθήκη Set"_s, IBas_SetKindStr, IntersectAdded); });
    connect(BSETB, &QPushButton::clicked, this, [this] {
        // Set B must be of the same kind as set A, so the button does nothing until A has been
        // chosen.
        if (MinusA_SetInfo.SetID > 0)
            pickOfKinds(u"Επιλογή Set"_s, Minus_SetA_KindStr, MinusB);
    });
    connect(BSetNum, &QSpinBox::valueChanged, this, &TVell_SetActionsF::SetSubSetCount);
}

// Readies a new window: settings, queries, grid, menu and first page. The order matters in places,
// as the subset table has to be open before the number of subsets is set.
void TVell_SetActionsF::Prepare()
{
    ReadPosSize_FromIni();
    NewSetPlusOn->setChecked(IniReadDefBool(setActionsNewSetKey, true));
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({OldQ, DestSetQ, DestDSetQ});
    // With no set numbered -1 the query opens empty, yet with the columns of the table. The table
    // name and key field tell which table its rows belong to. The details query below is set up
    // the same way.
    DestSetQ->setSQL(u"select * from T_RECSETS where RST_ID=-1"_s);
    DestSetQ->setTableName(u"T_RECSETS"_s);
    DestSetQ->setKeyFields(u"RST_ID"_s);
    DestDSetQ->setSQL(u"select * from T_RECSET_DET where RSD_RECSET=-1"_s);
    DestDSetQ->setTableName(u"T_RECSET_DET"_s);
    DestDSetQ->setKeyFields(u"RSD_ID"_s);
    PinakT->open();
    Init_CxGrids({Grid}, false);
    View1->setDataSet(PinakT);
    // The local ID gets no column; it is there to tell the rows apart and not for the user.
    const QList<std::pair<QString, QString>> columns = {{u"Pi_RecNum"_s, u"# Εγγραφών"_s},
                                                        {u"Pi_Descr"_s, u"Περιγραφή"_s}};
    for (const auto &[field, caption] : columns) {
        TOxalGridColumn *column = View1->createColumn(u"Col"_s + field);
        column->fieldName = field;
        column->caption = caption;
    }
    View1->columnsChanged();
    View1->setEditing(true);
    View1->setCellSelection(true);
    View1->setGroupByBoxVisible(false);
    // The change signal of the box calls SetSubSetCount, which adds the two rows. Before PinakT
    // was open, that call would have returned without adding any.
    BSetNum->setValue(2);
    SetBasCaption(u"Λειτουργίες Set Εγγραφών"_s);
    buildKindMenu();
    PageRadios.at(UnionPage)->setChecked(true);
    // Checking the radio button already selects the page through its signal; this call covers the
    // case where it was checked before and sends none.
    SelectPage(UnionPage);
}

void TVell_SetActionsF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    iniWriteBool(setActionsNewSetKey, NewSetPlusOn->isChecked());
    TOxalcxFormF::FormClose(Action);
}

// Shows one page and hides the tabs of the others. It can be called from code as well as from the
// radio buttons, so it also brings the radio button into line. The page must be one of the numbers
// in the page table.
void TVell_SetActionsF::SelectPage(int page)
{
    for (int index = 0; index < PG->count(); ++index)
        PG->setTabVisible(index, index == page);
    // Set after the loop, because Qt moves to another tab by itself when the current one is
    // hidden.
    PG->setCurrentIndex(page);
    // Checking the button calls SelectPage again through its signal; the inner call finds the
    // button checked, so it goes no deeper.
    if (!PageRadios.at(page)->isChecked())
        PageRadios.at(page)->setChecked(true);
    updateDescriptionPanel();
}

int TVell_SetActionsF::CurrentPage() const
{
    return PG->currentIndex();
}

void TVell_SetActionsF::updateDescriptionPanel()
{
    const int page = CurrentPage();
    // A description is asked for where one new set results. The split page has a description in
    // each subset row, and the adding page needs one only when a new set is to be created.
    NewMemoPanel->setVisible(page != SplitPage && (page != PlusPage || NewSetPlusOn->isChecked()));
}

// Translates the tag of a menu line into the kinds for the picker: tag 1 gives "2". An unknown tag
// gives an empty text.
QString TVell_SetActionsF::KindsOfMenuTag(int tag)
{
    for (const TSetActionsKindItem &item : setActionsKindItems)
        if (item.tag == tag)
            return QString::fromUtf16(item.kinds);
    return {};
}

QString TVell_SetActionsF::SetButtonCaption(const TRecSet_InfoType &set)
{
    // The ID is padded to five places, so 42 takes three leading spaces; 7/9 after it means seven
    // active records out of nine.
    return u"Set ID: %1 Εγγραφές: %2/%3 από %4"_s.arg(set.SetID, 5).arg(set.Recs_Act).arg(set.Recs).arg(setActionsTime(set));
}

QString TVell_SetActionsF::SetMemoLine(const TRecSet_InfoType &set)
{
    // The three texts are filled in by one call, so a "%1" inside an owner's name or a description
    // stays as typed and is not taken for a placeholder.
    return u"[%1 #%2/%3] %4 %5 [%6]"_s.arg(set.SetID, 5)
        .arg(set.Recs_Act)
        .arg(set.Recs)
        .arg(set.OwnerName, set.Descr, setActionsTime(set));
}

// Two steps: the menu under the button asks for the kind, then the picker offers the sets of that
// kind. The answer goes to the given slot.
void TVell_SetActionsF::pickWithKindMenu(TOxalBitBtn *button, const QString &prompt, const QString &pickerCaption,
                                         TSetSlot slot)
{
    BasicPM->actions().constFirst()->setText(prompt);
    const QAction *chosen = BasicPM->exec(button->mapToGlobal(QPoint(0, button->height())));
    // Closing the menu without a choice gives no action; an action without data is no kind either.
    // In both cases the page keeps its sets.
    if (!chosen || !chosen->data().isValid())
        return;
    Asked_ByPM_basicSet_KindStr = KindsOfMenuTag(chosen->data().toInt());
    pickOfKinds(pickerCaption, Asked_ByPM_basicSet_KindStr, slot);
}

void TVell_SetActionsF::pickOfKinds(const QString &pickerCaption, const QString &kinds, TSetSlot slot)
{
    TRecSet_InfoType set;
    // A cancelled picker never reaches TakeSet, so the earlier choice stays in force.
    if (Vell_PickRecSet(pickerCaption, kinds, set))
        TakeSet(slot, set);
}

// The one place where a chosen set enters the window, whichever button asked for it. The slot
// tells which page and role it is for, and the case updates the stored set together with what the
// page shows.
void TVell_SetActionsF::TakeSet(TSetSlot slot, const TRecSet_InfoType &set)
{
    switch (slot) {
    case UnionBase:
        UnionBas_SetInfo = set;
        takeMultiBase(set, USetbasic, UMemo, UAddSet, USetArr, UBas_SetKindStr);
        break;
    case IntersectBase:
        InteBas_SetInfo = set;
        takeMultiBase(set, ISetBasic, IMemo, IAddSet, ISetArr, IBas_SetKindStr);
        break;
    case UnionAdded:
        USetArr.append(set.SetID);
        UMemo->appendPlainText(SetMemoLine(set));
        break;
    case IntersectAdded:
        ISetArr.append(set.SetID);
        IMemo->appendPlainText(SetMemoLine(set));
        break;
    case SplitSource:
        takeSplitSource(set);
        break;
    case MinusA:
        MinusA_SetInfo = set;
        // The kind of A becomes the filter for choosing B.
        Minus_SetA_KindStr = QString::number(set.SetKind);
        ASetB->setText(SetButtonCaption(set));
        break;
    case MinusB:
        MinusB_SetInfo = set;
        BSETB->setText(SetButtonCaption(set));
        break;
    case PlusTarget:
        takePlusTarget(set);
        break;
    }
}

// Starts a union or an intersection afresh. The list of IDs becomes the base alone and the memo
// its one line, so sets added to an earlier base are dropped. With base 12, adding set 15 later
// gives the list 12, 15; the base stays first.
void TVell_SetActionsF::takeMultiBase(const TRecSet_InfoType &set, TOxalBitBtn *button, QPlainTextEdit *memo,
                                      QPushButton *add, QList<int> &ids, QString &kinds)
{
    // Narrows the choice from the menu's kinds to the one kind of this base: after a base of kind
    // 2048, only sets of 2048 are offered for adding.
    kinds = QString::number(set.SetKind);
    ids = {set.SetID};
    button->IntValue = set.SetID;
    button->setText(SetButtonCaption(set));
    memo->clear();
    memo->appendPlainText(SetMemoLine(set));
    add->show();
}

// Puts a page back to the state before a base was chosen. The kind text can stay, because the
// button that uses it is hidden until the next base replaces it.
void TVell_SetActionsF::resetMultiPage(TOxalBitBtn *button, QPlainTextEdit *memo, QPushButton *add, QList<int> &ids)
{
    add->hide();
    ids.clear();
    button->IntValue = 0;
    button->setText(QString());
    memo->clear();
}

// Keeps the set to be split and loads its members at once. RSD_ATTR=1 leaves out the members that
// were removed from the set.
void TVell_SetActionsF::takeSplitSource(const TRecSet_InfoType &set)
{
    Epim_SetInfo = set;
    // Here the button holds the number of active records, not the ID of the set as on the union
    // and intersection pages; the ID is in Epim_SetInfo.
    BSetBasic->IntValue = set.Recs_Act;
    BSetBasic->setText(SetButtonCaption(set));
    // No order is asked for: the subsets take the members in the server's order.
    OldQ->setSQL(u"select * from T_RECSET_DET where RSD_RECSET=? and RSD_ATTR=1"_s);
    OldQ->setParams({set.SetID});
    OldQ->OxalOpen();
}

// Keeps the set that receives the records, its kind as text and the caption of that kind, which
// the tooltip shows with the other data of the set.
void TVell_SetActionsF::takePlusTarget(const TRecSet_InfoType &set)
{
    Plus_SetInfo = set;
    Plus_SetKindStr = QString::number(set.SetKind);
    // Emptied first, so that the caption of an earlier set cannot remain if the lookup fills in
    // nothing.
    SetKind_Descr.clear();
    Vell_Get_RecTypeCaption(setActionsRecType(set.SetKind), SetKind_Descr);
    PlusSetB->setText(SetButtonCaption(set));
    PlusSetB->setToolTip(u"ID: %1 Περιγραφή: %2\rEίδος Set: %3\rΕγγραφές Ενεργές: %4 Σύνολο: %5\rΔημιουργήθηκε: %6 από %7"_s
                             .arg(set.SetID)
                             .arg(set.Descr, SetKind_Descr)
                             .arg(set.Recs_Act)
                             .arg(set.Recs)
                             .arg(setActionsTime(set), set.OwnerName));
}

// Brings the subset table to the wanted number of rows. Rows are taken off and added at the end,
// so the first ones keep what was typed into them: going from 2 to 4 adds two rows with 0 records,
// going back to 2 removes just those.
void TVell_SetActionsF::SetSubSetCount(int count)
{
    if (!PinakT->isActive())
        return;
    while (PinakT->recordCount() > count) {
        PinakT->last();
        PinakT->deleteRecord();
    }
    while (PinakT->recordCount() < count) {
        PinakT->append();
        // Counting down gives each new row an ID that no earlier row had, even after rows were
        // deleted.
        PinakT->fieldByName(u"Pi_ID"_s).setInteger(--Local_Neg);
        PinakT->fieldByName(u"Pi_RecNum"_s).setInteger(0);
        PinakT->post();
    }
    // Keeps the box in step when the call did not come from it. The signal this sends calls the
    // method again, which finds the number of rows right.
    if (BSetNum->value() != count)
        BSetNum->setValue(count);
}

// Spaces at both ends are dropped, so a description of blanks alone counts as empty.
QString TVell_SetActionsF::typedDescription() const
{
    return NewDescr->toPlainText().trimmed();
}

// Opens the window once: if one of this kind is already open, that one is used and its choices
// remain. A new one is prepared before it is shown, so it appears with its saved position and
// first page.
void Vell_ShowSetActions()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_SetActionsF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_SetActionsF>(TVell_SetActionsF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Prepare();
    window->show();
}
