/*
 * Builds the window of a person's card: tabs for the natural and the legal layout, the user's own
 * fields, notes, contacts, internal notes and collection data. The constructor makes the shared
 * widgets, buildPages places them and buildActions wires them, in that order because the wiring
 * needs controls the pages create. Both layouts come from the one table personEdits and are kept
 * in Natural and Legal, with the edits keyed by database column. showLayout leaves one of the two
 * tabs visible. Changes in the controls wired here are reported through Field_Edited.
 */
#include "Vell_PersonF.h"

#include <Oxal_ApplImages.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_Menus.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The limits and the start value of both font size boxes; the start value has to lie within the
// limits, or the spin box would clamp it.
constexpr int PersonFontMin = 7;
constexpr int PersonFontMax = 13;
constexpr int PersonDefaultFontSize = 9;
constexpr int PersonSexCodes = 3;
constexpr int PersonCardDesignedWidth = 860;
constexpr int PersonCardDesignedHeight = 600;

// One edit of the layouts: its column, its name and caption on the natural
// and on the legal page (none where that page has no edit), its length.
struct TPersonEditDef
{
    // Null for the contact's name, which personEditColumn files under SY_CONTACT.
    const char16_t *column;
    // A null name leaves the edit out of that page; the caption is then not read.
    const char16_t *naturalName;
    const char16_t *naturalCaption;
    const char16_t *legalName;
    const char16_t *legalCaption;
    // The greatest number of characters the edit accepts, the same on both pages.
    int length;
};

// The order here is the order on the page, two edits to a grid row. A new row needs a column not
// used by another row of the same page, because the column is the key in the layout's edits and a
// repeated key would replace the earlier edit.
const TPersonEditDef personEdits[] = {
    {u"SY_LNAME", u"ILName", u"Επώνυμο:", u"NLName", u"Επωνυμία:", 50},
    {u"SY_FNAME", u"IFName", u"Όνομα:", nullptr, nullptr, 35},
    {u"SY_PNAME", u"IPname", u"Πατρώνυμο:", nullptr, nullptr, 35},
    {u"SY_MNAME", u"IMName", u"Μητρώνυμο:", nullptr, nullptr, 35},
    {u"SY_HNAME", u"IHNAMEED", u"Όνομα Συζύγου:", nullptr, nullptr, 40},
    {u"SY_GENOS", u"IGenosEd", u"Γένος:", nullptr, nullptr, 80},
    {u"SY_EPAGLEKT", u"IEpag", u"Επάγγελμα [Λεκτικό]", u"NAntik", u"Αντικείμενο:", 50},
    {u"SY_TAYT", u"IDAT", u"Δελτ.Ταυτότητας", u"NDat", u"Δελτ.Ταυτότ:", 20},
    {u"SY_IDENT_ISSUE", u"IISSUEDED", u"Έκδοσης", u"NISSUEDED", u"Έκδοσης", 40},
    {u"SY_AFM", u"IAFM", u"ΑΦΜ", u"NAfm", u"ΑΦΜ", 17},
    {u"SY_ADDR1", u"IAddr1", u"Οικία", u"NAddr1", u"Έδρα", 35},
    {u"SY_CITY1", u"ICity1", u"Πόλη", u"NCity1", u"Πόλη", 25},
    {u"SY_ZIP1", u"Izip1", u"Τ.Κ.", u"NZip1", u"Τ.Κ.", 10},
    {u"SY_TEL1", u"Itel1", u"Τηλέφωνα", u"Ntel1", u"Τηλέφωνα", 35},
    {nullptr, nullptr, nullptr, u"NContact", u"Ονοματεπώνυμο:", 40},
    {u"SY_ADDR2", u"IAddr2", u"Εργασία", u"NAddr2", u"Δ/νση Επαφής", 35},
    {u"SY_CITY2", u"ICity2", u"Πόλη", u"NCity2", u"Πόλη", 25},
    {u"SY_ZIP2", u"IZip2", u"Τ.Κ.", u"Nzip2", u"Τ.Κ.", 10},
    {u"SY_TEL2", u"ITel2", u"Τηλέφωνα", u"Ntel2", u"Τηλέφωνα", 35},
    {u"SY_MOBILE", u"IMobile", u"Κινητό", u"NMobile", u"Κινητό", 20},
    {u"SY_FAX", u"Ifax", u"Fax", u"NFax", u"Fax", 35},
    {u"SY_EMAIL", u"Imail", u"E-mail", u"Nmail", u"E-mail", 50},
    {u"SY_LOGIST", u"ILogistEx", u"Λογ. Εξωτ.Εφαρμ.Λογιστικής:", u"NLogistEx", u"Λογ. Εξωτ.Εφαρμ.Λογιστικής:", 20},
};

QString personEditColumn(const TPersonEditDef &def)
{
    // The one row without a column stands for the contact's name of a legal person, so it still
    // gets a key of its own.
    return def.column ? QString::fromUtf16(def.column) : u"SY_CONTACT"_s;
}

QPushButton *personButton(const QString &name, const QString &hint)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    // Keeps Enter in a dialog from pressing the button.
    button->setAutoDefault(false);
    return button;
}

// A picker of the card: until the card is filled it says that nothing is
// chosen, as the card shows an empty choice, never a blank face.
QPushButton *personValueButton(const QString &name, const QString &hint)
{
    QPushButton *button = personButton(name, hint);
    button->setText(Vell_NotSetText());
    return button;
}

// A font size and a fixed-width choice for one notes memo.
void personFontChoice(QHBoxLayout &row, QSpinBox *&size, QCheckBox *&kind, const QString &prefix)
{
    // Both controls are handed back through the reference parameters, for buildActions to connect
    // later. The prefix keeps the two pairs apart: an empty one gives "FontSizeEd", "I" gives
    // "IFontSizeEd".
    size = new QSpinBox;
    size->setObjectName(prefix + u"FontSizeEd"_s);
    size->setRange(PersonFontMin, PersonFontMax);
    size->setValue(PersonDefaultFontSize);
    kind = new QCheckBox(u"Σταθερό Πλάτος"_s);
    kind->setObjectName(prefix + u"FontKindCB"_s);
    row.addWidget(new QLabel(u"Μέγεθος Γραμμάτων:"_s));
    row.addWidget(size);
    row.addWidget(kind);
    row.addStretch(1);
}

} // namespace

// The two arguments are just remembered here, in m_openNatural and m_openKind; both layouts are
// built whatever they say.
TVellPersonF::TVellPersonF(bool natural, int personKind, QWidget *parent)
    : TVellbasePersonF(parent)
    , PG(new QTabWidget)
    , UserDefPage(new QScrollArea)
    , ISexEd(new QComboBox)
    , Memo1(new QPlainTextEdit)
    , InternMemo(new QPlainTextEdit)
    , dxMemo1(new QPlainTextEdit)
    , EtiketOn(new QCheckBox(
          u"Εκτύπωση Ετικέτας με το παρακάτω περι- εχόμενο και Ταχ. Κωδικό για Ταξινόμηση..."_s))
    , SortZipB(new QLineEdit)
    , MakeLabeLB(personButton(u"MakeLabeLB"_s, u"Δημιουργία Ετικέτας"_s))
    , PublicOn(new QCheckBox(u"Η εγγραφή έχει χαρακτηρισθεί Δημόσια"_s))
    , m_openNatural(natural)
    , m_openKind(personKind)
{
    PG->setObjectName(u"PG"_s);
    Memo1->setObjectName(u"Memo1"_s);
    InternMemo->setObjectName(u"InternMemo"_s);
    dxMemo1->setObjectName(u"dxMemo1"_s);
    EtiketOn->setObjectName(u"EtiketOn"_s);
    SortZipB->setObjectName(u"SortZipB"_s);
    SortZipB->setMaxLength(10);
    PublicOn->setObjectName(u"PublicOn"_s);
    ISexEd->setObjectName(u"ISexEd"_s);
    // The code is stored as the item's data, and as the codes run 0, 1, 2 it equals the item's
    // index as well.
    for (int code = 0; code < PersonSexCodes; ++code)
        ISexEd->addItem(Get_Sex_Descr(code), code);
    TelArray.resize(10);
    // Pages before actions: buildActions connects the font boxes, which exist only once the notes
    // pages are built.
    buildPages();
    buildActions();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PG);
    // Room for the two columns of fields with their addresses and e-mail whole.
    SetClientSize(PersonCardDesignedWidth, PersonCardDesignedHeight);
    // Shown once the person is read and the user may see it.
    PG->hide();
}

TVellPersonF::~TVellPersonF() = default;

void TVellPersonF::buildPages()
{
    // Comes first because the pages take in widgets that must exist by then, such as Gr7 on the
    // internal notes page.
    buildDetailTables();
    COLL_PAGE = buildCollPage();
    IPage = buildLayoutPage(Natural, true);
    NPage = buildLayoutPage(Legal, false);
    IPage->setObjectName(u"IPage"_s);
    NPage->setObjectName(u"NPage"_s);
    UserDefPage->setObjectName(u"UserDefPage"_s);
    auto *userFields = new QWidget;
    userFields->setObjectName(u"UserPageSBox"_s);
    // Four empty holders for the user-defined fields, split by the kind of control; nothing is put
    // into them here.
    StrDateBox_Holder = new QWidget(userFields);
    StrDateBox_Holder->setObjectName(u"UStrDatePanel"_s);
    FloatBox_holder = new QWidget(userFields);
    FloatBox_holder->setObjectName(u"UFloatPanel"_s);
    BitBtnBox_Holder = new QWidget(userFields);
    BitBtnBox_Holder->setObjectName(u"BitBtnBox"_s);
    LogicBox_Holder = new QWidget(userFields);
    LogicBox_Holder->setObjectName(u"LogicBox"_s);
    UserDefPage->setWidget(userFields);
    // The scroll area leaves the inner widget at its own size and scrolls when it is larger than
    // the page, instead of squeezing it.
    UserDefPage->setWidgetResizable(false);
    UserDefPage_Holder = UserDefPage;
    ParPage = buildNotesPage();
    CONTACTS_PAGE = new QWidget;
    CONTACTS_PAGE->setObjectName(u"CONTACTS_PAGE"_s);
    buildContacts();
    INTERNMEMO_PAGE = buildInternMemoPage();
    // The order of adding fixes the tab indexes. showLayout uses PageNatural and PageLegal as such
    // indexes, so these two tabs must stay where the constants say. They can share a caption
    // because one of them is hidden at a time.
    PG->addTab(IPage, u"Βασικά Στοιχεία"_s);
    PG->addTab(NPage, u"Βασικά Στοιχεία"_s);
    PG->addTab(UserDefPage, u"2ουσα Σελίδα"_s);
    PG->addTab(ParPage, u"Παρατηρήσεις"_s);
    PG->addTab(CONTACTS_PAGE, u"Επαφές"_s);
    PG->addTab(INTERNMEMO_PAGE, u"Εσωτ.Παρ/σεις"_s);
    PG->addTab(COLL_PAGE, u"Στοιχεία Coll."_s);
    // Indexed by the Alt digit less one: Alt+3 is slot 2, the notes. Slot 0 stays null as
    // FormKeyDown takes the current layout's page for it, and the last three stay null until a
    // page is put there; a null slot makes its key do nothing.
    Visible_pages = {nullptr, UserDefPage, ParPage, CONTACTS_PAGE, nullptr, nullptr, nullptr};
    // Connected after the tabs are added, since the first addTab already changes the current index
    // and would call PGChange on a half-built card.
    connect(PG, &QTabWidget::currentChanged, this, [this](int index) { PGChange(index); });
}

// The edits two by two, then the picker buttons and the serial number.
QWidget *TVellPersonF::buildLayoutPage(TPersonLayout &layout, bool natural)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    int column = 0;
    // Puts a caption and its control in the next free pair of cells. The first goes to grid
    // columns 0 and 1, the second to 2 and 3 of the same row, the third to 0 and 1 of the next
    // row. Row and column are captured by reference, so each call moves on from the last.
    const auto place = [&](const QString &caption, QWidget *control) {
        grid->addWidget(new QLabel(caption), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    };
    for (const TPersonEditDef &def : personEdits) {
        const char16_t *name = natural ? def.naturalName : def.legalName;
        if (!name)
            continue;
        auto *edit = new QLineEdit;
        edit->setObjectName(QString::fromUtf16(name));
        edit->setMaxLength(def.length);
        // This is the database column; inside the loop it hides the grid counter of the same name,
        // which place goes on using.
        const QString column = personEditColumn(def);
        layout.edits.insert(column, edit);
        const QString caption = QString::fromUtf16(natural ? def.naturalCaption : def.legalCaption);
        // The two address edits are placed inside a box with their map button; the edit itself is
        // still the one stored in the layout.
        if (column == u"SY_ADDR1"_s || column == u"SY_ADDR2"_s)
            place(caption, addressWithMap(layout, edit, natural, column == u"SY_ADDR1"_s));
        else
            place(caption, edit);
    }
    const QString prefix = natural ? u"I"_s : u"N"_s;
    // There is a single sex box for the card and a widget has one parent, so it goes to the
    // natural page alone.
    if (natural)
        place(u"Φύλο:"_s, ISexEd);
    layout.EpagB = personValueButton(prefix + u"EpagIDB"_s, natural ? u"Επάγγελμα [Κατηγοριοποίηση]"_s
                                                               : u"Αντικείμενο [Κατηγοριοποίηση]"_s);
    // The hint doubles as the caption, as the button's own text is the chosen value.
    place(layout.EpagB->toolTip(), layout.EpagB);
    layout.DoyB = personValueButton(natural ? u"IDOY"_s : u"NDoy"_s, u"Δ.Ο.Υ:"_s);
    place(layout.DoyB->toolTip(), layout.DoyB);
    if (!natural) {
        layout.MorfB = personValueButton(u"NMorf"_s, u"Νομική Μορφή:"_s);
        place(layout.MorfB->toolTip(), layout.MorfB);
    }
    layout.XoraB = personValueButton(prefix + u"XoraB"_s, u"Χώρα / Περιφέρεια"_s);
    place(layout.XoraB->toolTip(), layout.XoraB);
    layout.LgB = personValueButton(prefix + u"Lg"_s, u"Λογαριασμός Λογιστικής:"_s);
    place(layout.LgB->toolTip(), layout.LgB);
    layout.SysxB = personButton(prefix + u"SysxB"_s, u"Συσχέτιση με:"_s);
    layout.SysxB->setContextMenuPolicy(Qt::CustomContextMenu);
    place(layout.SysxB->toolTip(), layout.SysxB);
    // The serial number and its button share a panel so that they are shown and hidden together;
    // it starts hidden.
    layout.CodeAAPanel = new QWidget;
    layout.CodeAAPanel->setObjectName(prefix + u"CodeAAPanel"_s);
    auto *serial = new QHBoxLayout(layout.CodeAAPanel);
    serial->setContentsMargins(0, 0, 0, 0);
    layout.CodeAA = new QLineEdit;
    layout.CodeAA->setObjectName(natural ? u"CodeAA1"_s : u"CodeAA2"_s);
    // Digits only; the pattern also accepts an empty text, so the number can be cleared.
    layout.CodeAA->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), layout.CodeAA));
    layout.CodeAAB = personButton(layout.CodeAA->objectName() + u"B"_s, u"Συνεχόμενος Α/Α:"_s);
    layout.CodeAAB->setText(u"..."_s);
    serial->addWidget(layout.CodeAA);
    serial->addWidget(layout.CodeAAB);
    layout.CodeAAPanel->hide();
    place(u"Συνεχόμενος Α/Α:"_s, layout.CodeAAPanel);
    // The row below the last used one takes the spare height, which keeps the fields together at
    // the top.
    grid->setRowStretch(row + 1, 1);
    // FormKeyDown reads this pointer for Alt+1.
    layout.page = page;
    // Last, when the layout's controls all exist.
    connectLayout(layout);
    return page;
}

// The map button of a basic address: 1 and 2 the natural person's, 3 and 4
// the legal person's.
QWidget *TVellPersonF::addressWithMap(TPersonLayout &layout, QLineEdit *edit, bool natural, bool first)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The number tells BasicAddr_2GMap which address is meant: the legal person's second address
    // gives 2 + 2 = 4, while its button is named NGMapB2, because names count from 1 within each
    // layout.
    const int number = (natural ? 0 : 2) + (first ? 1 : 2);
    QPushButton *map = personButton((natural ? u"IGMapB"_s : u"NGMapB"_s) + QString::number(first ? 1 : 2),
                                    u"Εμφάνιση της Διεύθυνσης στο GoogleMap"_s);
    map->setText(u"M"_s);
    row->addWidget(edit, 1);
    row->addWidget(map);
    (first ? layout.MapB1 : layout.MapB2) = map;
    // The number is captured by value, as the local is gone when the button is clicked.
    connect(map, &QPushButton::clicked, this, [this, number] { BasicAddr_2GMap(number); });
    return box;
}

QWidget *TVellPersonF::buildNotesPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"ParPage"_s);
    auto *column = new QVBoxLayout(page);
    auto *fonts = new QHBoxLayout;
    personFontChoice(*fonts, FontSizeEd, FontKindCB, QString());
    column->addLayout(fonts);
    column->addWidget(Memo1, 2);
    column->addWidget(EtiketOn);
    auto *label = new QHBoxLayout;
    label->addWidget(new QLabel(u"Τ.Κ. Ταξινόμησης:"_s));
    label->addWidget(SortZipB);
    // The button shows the label icon alone; its hint says what it does.
    MakeLabeLB->setText(QString());
    MakeLabeLB->setIcon(Oxal_MainImageIcon(OxalImages::Label));
    label->addWidget(MakeLabeLB);
    label->addStretch(1);
    column->addLayout(label);
    column->addWidget(dxMemo1, 1);
    // A right click then arrives as a signal, which buildActions uses to make the label, in place
    // of the editor's standard menu.
    dxMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
    return page;
}

QWidget *TVellPersonF::buildInternMemoPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"INTERNMEMO_PAGE"_s);
    auto *column = new QVBoxLayout(page);
    auto *fonts = new QHBoxLayout;
    personFontChoice(*fonts, IFontSizeEd, IFontKindCB, u"I"_s);
    column->addLayout(fonts);
    // The memo and the grid under it have equal stretch and share the height left by the font row
    // and the title.
    column->addWidget(InternMemo, 1);
    IdentTitle = new QLabel(u"Συγκεντρωτικά Στοιχεία ΑΔΤ / Διαβ /ΑΦΜ "_s);
    IdentTitle->setObjectName(u"IdentTitle"_s);
    column->addWidget(IdentTitle);
    column->addWidget(Gr7, 1);
    return page;
}

void TVellPersonF::buildActions()
{
    TurnprosopoL = new TOxalAction(u"Εναλλαγή Φυσικού / Νομικού Προσώπου"_s, this);
    TurnprosopoL->setObjectName(u"TurnprosopoL"_s);
    DoEmailL = new TOxalAction(u"Αποστολή Email"_s, this);
    DoEmailL->setObjectName(u"DoEmailL"_s);
    FindSameL = new TOxalAction(u"Εύρεση Τυχόν Διπλών Εγγραφών"_s, this);
    FindSameL->setObjectName(u"FindSameL"_s);
    FindSameL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    // The shortcut works while the focus is in this form or one of its children, so two open cards
    // do not compete for it.
    FindSameL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Hidden and disabled from the start: a disabled action does not answer its shortcut either,
    // so both have to be switched on before the search can be used.
    FindSameL->setVisible(false);
    FindSameL->setEnabled(false);
    for (TOxalAction *action : {TurnprosopoL, DoEmailL, FindSameL}) {
        // Adding the action to the form itself is what gives a shortcut its widget; the list and
        // the tool bar take the same action object.
        addAction(action);
        RecActionList->Add(action);
        RecToolBar->addAction(action);
    }
    connect(TurnprosopoL, &QAction::triggered, this, [this] { TurnprosopoLExecute(); });
    connect(DoEmailL, &QAction::triggered, this, [this] { DoEmailLExecute(); });
    connect(FindSameL, &QAction::triggered, this, [this] { FindSameLExecute(); });
    connect(DoEnterEditL, &QAction::triggered, this, [this] { DoEnterEditLExecute(); });
    connect(MakeLabeLB, &QPushButton::clicked, this, [this] {
        // The label text is generated only while the card is being edited; the context menu of
        // dxMemo1 follows the same rule.
        if (IsInEdit)
            MakeLabeLLExecute(true);
    });
    connect(dxMemo1, &QWidget::customContextMenuRequested, this, [this] {
        if (IsInEdit)
            MakeLabeLLExecute(true);
    });
    // Each memo is tied to its own pair of font controls. The lambdas copy the pointers, so they
    // stay usable after the loop ends.
    for (auto [memo, kind, size] : {std::tuple{Memo1, FontKindCB, FontSizeEd}, std::tuple{InternMemo, IFontKindCB, IFontSizeEd}}) {
        connect(kind, &QCheckBox::toggled, this, [this, memo, kind, size] { applyMemoFont(memo, kind, size); });
        connect(size, &QSpinBox::valueChanged, this, [this, memo, kind, size] { applyMemoFont(memo, kind, size); });
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { Field_Edited(memo); });
    }
    // textChanged and toggled also fire when code fills the controls, while textEdited and
    // activated below answer to the user alone.
    connect(dxMemo1, &QPlainTextEdit::textChanged, this, [this] { Field_Edited(dxMemo1); });
    buildCallActions();
    connect(EtiketOn, &QCheckBox::toggled, this, [this] { Field_Edited(EtiketOn); });
    connect(PublicOn, &QCheckBox::toggled, this, [this] { Field_Edited(PublicOn); });
    connect(SortZipB, &QLineEdit::textEdited, this, [this] { Field_Edited(SortZipB); });
    connect(ISexEd, &QComboBox::activated, this, [this] { Field_Edited(ISexEd); });
}

void TVellPersonF::applyMemoFont(QPlainTextEdit *Memo, QCheckBox *Kind, QSpinBox *Size)
{
    // The font is made anew from both controls, so it does not matter which of them changed:
    // ticked with size 11 gives Courier New 11, unticked gives Tahoma 11.
    QFont font(Kind->isChecked() ? u"Courier New"_s : u"Tahoma"_s);
    font.setPointSize(Size->value());
    Memo->setFont(font);
}

void TVellPersonF::showLayout(bool natural)
{
    // Remembers which layout is shown, true for the natural person's.
    idiot = natural;
    PG->setTabVisible(PageNatural, natural);
    PG->setTabVisible(PageLegal, !natural);
    // Set after the visibility, so that the tab brought forward is one that is already shown.
    PG->setCurrentIndex(natural ? PageNatural : PageLegal);
}

// Alt alone with a digit: the layout's page, the common pages, and the
// extra pages the concrete card filled.
bool TVellPersonF::FormKeyDown(QKeyEvent *event)
{
    // Rows of the detail grids go only through their navigators' delete.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Delete) {
        // The key is swallowed when the focus is anywhere inside a grid, a cell's editor included;
        // elsewhere Ctrl+Delete goes on to the base class.
        const QWidget *focused = QApplication::focusWidget();
        for (const TOxalGrid *grid : {Gr1, Gr2, Gr4, Gr5, Gr6, Gr7})
            if (focused && grid->isAncestorOf(focused))
                return true;
    }
    // Compared for equality, so Alt with Shift or Ctrl is passed on, and so is a digit of the
    // numeric keypad where Qt adds its keypad modifier.
    if (event->modifiers() != Qt::AltModifier || event->key() < Qt::Key_1 || event->key() > Qt::Key_7)
        return TVellbasePersonF::FormKeyDown(event);
    const int slot = event->key() - Qt::Key_1;
    // Alt+1 means the page of whichever layout is in use; Alt+4, for example, gives slot 3, the
    // contacts.
    QWidget *page = slot == 0 ? Layout().page : Visible_pages.at(std::size_t(slot));
    // A null page, or one that is not a tab of PG, ends up as -1 and is ignored below.
    const int index = page ? PG->indexOf(page) : -1;
    if (index >= 0 && PG->isTabVisible(index))
        PG->setCurrentIndex(index);
    // The key counts as handled even when its page is absent or hidden, so it has no second
    // meaning in the base class.
    return true;
}

// A double click on a panel title of the collection page shows or hides the
// automatic rows.
bool TVellPersonF::eventFilter(QObject *watched, QEvent *event)
{
    // Works only for titles on which this form is installed as event filter. Returning true keeps
    // the double click from the label itself.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == TelPanelTitle || watched == AddrPanelTitle)) {
        Toggle_Display_Auto();
        return true;
    }
    return TVellbasePersonF::eventFilter(watched, event);
}
