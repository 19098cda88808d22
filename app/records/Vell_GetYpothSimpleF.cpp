/*
 * Finds cases by a single key, such as a case ID, a file code, a name or one of the office's own
 * fields, and opens what was found. Each line of the key list carries a kind, which decides how
 * the typed text is checked, converted and passed to the case builder shared with the complex
 * search. Create_RecSet leaves the server's set in RecSetID and RecSetCount, and DoFindLExecute
 * picks a message, a list or a single case from them. Prepare must run before the window is shown:
 * it fills the lists and restores the choices FormClose saved. The functions at the end open this
 * window or the complex one.
 */
#include "Vell_GetYpothSimpleF.h"

#include "Vell_GetCasesClass.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_Strings.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Fields.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int quickSearchVisibleLines = 35;
constexpr int quickSearchIndent = 10;
const QColor quickSearchHeadingColor(0, 0, 128);
const QColor quickSearchUserFieldColor(0, 128, 0);

// Headings in bold underlined navy, the lines under them indented, the
// office's own fields in green (white on green when chosen).
class TQuickSearchKeyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The kind stored under UserRole steers the look. KindHeading marks a heading, and any number
    // above KindAntiName is an office field, because those lines carry the field's own number as
    // their kind.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int kind = index.data(Qt::UserRole).toInt();
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its other lines with the same painter, so the font and pen set here have
        // to be undone at the end.
        painter->save();
        QFont font = option.font;
        QRect textRect = option.rect;
        QColor background = option.palette.color(QPalette::Window);
        QColor foreground = option.palette.color(QPalette::WindowText);
        if (kind == TVell_getYpothSimpleF::KindHeading) {
            font.setBold(true);
            font.setUnderline(true);
            foreground = quickSearchHeadingColor;
        } else {
            // Only the text moves in by the indent. The background is filled over the full
            // option.rect, so the selection colour still spans the whole line.
            textRect.adjust(quickSearchIndent, 0, 0, 0);
            const bool userField = kind > TVell_getYpothSimpleF::KindAntiName;
            background = option.palette.color(QPalette::Base);
            foreground = option.palette.color(QPalette::Text);
            if (selected) {
                background = userField ? quickSearchUserFieldColor : option.palette.color(QPalette::Highlight);
                foreground = userField ? QColor(Qt::white) : option.palette.color(QPalette::HighlightedText);
            } else if (userField) {
                foreground = quickSearchUserFieldColor;
            }
        }
        painter->fillRect(option.rect, background);
        painter->setFont(font);
        painter->setPen(foreground);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

// The field of the fixed key kinds, as the builder knows it.
QString quickSearchFieldName(int kind)
{
    switch (kind) {
    case TVell_getYpothSimpleF::KindCaseID: return u"YP_ID"_s;
    case TVell_getYpothSimpleF::KindArc1: return u"YP_ARC1"_s;
    case TVell_getYpothSimpleF::KindArc2: return u"YP_ARC2"_s;
    case TVell_getYpothSimpleF::KindCustName: return u"CUST__NAME"_s;
    case TVell_getYpothSimpleF::KindAntiName: return u"ANTI__NAME"_s;
    default: return QString();
    }
}

QAction *quickSearchAction(QWidget *owner, const QString &caption, const QList<QKeySequence> &keys = {})
{
    auto *action = new QAction(caption, owner);
    action->setShortcuts(keys);
    // The keys work only while the focus is in this window or one of its children, which keeps
    // them apart from the same keys in other MDI windows. The action must also be added to the
    // owner, or its shortcut would not fire.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

// The button copies the caption once and fires the action on a click, so button and shortcut run
// the same code. It is created without a parent and gets one when its layout joins the window's.
QPushButton *quickSearchButton(QAction *action)
{
    auto *button = new QPushButton(action->text());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

// The MDI area stops redrawing while one search window gives way to another,
// and draws again however the change ended.
class TQuickSearchRedrawPause
{
public:
    // With no application info, or a main form of another type, m_area stays null and the pause
    // does nothing.
    TQuickSearchRedrawPause()
    {
        if (auto *main = Appl_Info ? qobject_cast<TOxalMainFormF *>(Appl_Info->MainForm) : nullptr)
            m_area = main->MdiArea();
        if (m_area)
            m_area->setUpdatesEnabled(false);
    }
    // Runs on an early return or an exception as well, so the area cannot be left frozen.
    ~TQuickSearchRedrawPause()
    {
        if (m_area) {
            m_area->setUpdatesEnabled(true);
            m_area->update();
        }
    }
    // A copy would turn redrawing back on when it is destroyed, while the first pause is still
    // meant to last.
    TQuickSearchRedrawPause(const TQuickSearchRedrawPause &) = delete;
    TQuickSearchRedrawPause &operator=(const TQuickSearchRedrawPause &) = delete;

private:
    QMdiArea *m_area = nullptr;
};

void quickSearchWarning(const QString &text)
{
    OxalMessageDlgNoEsc(text, mtaWarning, {Oxal_MsgOKCaption()});
}

} // namespace

TVell_getYpothSimpleF::TVell_getYpothSimpleF(QWidget *parent)
    : TVell_FormF(parent)
    , RQ(new TOxalKbmClientQuery(this))
{
    IniSection = u"SIMPLE_CASES_SELECT"_s;
    bool_LocalIni = true;
    // The actions come first, because buildWidgets makes its buttons from them and connects the
    // key field to DoFindL.
    buildKeys();
    buildWidgets();
}

TVell_getYpothSimpleF::~TVell_getYpothSimpleF() = default;

void TVell_getYpothSimpleF::buildKeys()
{
    DoFindL = quickSearchAction(this, u"Αναζήτηση"_s);
    DoExitL = quickSearchAction(this, u"Έξοδος"_s, {QKeySequence(Qt::Key_Escape)});
    DoPrintL = quickSearchAction(this, u"Εκτύπωση"_s);
    // Qt reports the plus of the numeric keypad with a modifier of its own, so the shortcut is
    // given in both forms.
    DoComplexL = quickSearchAction(this, u"Σύνθετη Φόρμα Αναζήτησης (Alt++)"_s,
                                   {QKeySequence(Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::ALT | Qt::KeypadModifier | Qt::Key_Plus)});
    connect(DoFindL, &QAction::triggered, this, &TVell_getYpothSimpleF::DoFindLExecute);
    connect(DoExitL, &QAction::triggered, this, &TVell_getYpothSimpleF::DoExitLExecute);
    connect(DoPrintL, &QAction::triggered, this, &TVell_getYpothSimpleF::DoPrintLExecute);
    connect(DoComplexL, &QAction::triggered, this, &TVell_getYpothSimpleF::DoComplexLExecute);
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    // Relies on the fixed kinds running from 1 to 5 without gaps: kind 3 takes digits[2] and so
    // Alt+3. The captions in Fill_KeyList spell out the same numbers and must be changed together
    // with these.
    for (int kind = KindCaseID; kind <= KindAntiName; ++kind) {
        QAction *choose = quickSearchAction(this, QString(), {QKeySequence(Qt::ALT | digits[kind - 1])});
        connect(choose, &QAction::triggered, this, [this, kind] { SelectKeyKind(kind); });
    }
    // The window has no grid to keep noted rows of: Alt+K chooses the card.
    KeepOnlyNotedL->setShortcuts({});
    QAction *card = quickSearchAction(this, QString(), {QKeySequence(Qt::ALT | Qt::Key_K)});
    connect(card, &QAction::triggered, this, [this] { SelectWhatOpen(OpenCaseCard); });
    QAction *actions = quickSearchAction(this, QString(), {QKeySequence(Qt::ALT | Qt::Key_E)});
    connect(actions, &QAction::triggered, this, [this] { SelectWhatOpen(OpenCaseActions); });
}

void TVell_getYpothSimpleF::buildWidgets()
{
    KeyLB = new QListWidget(this);
    KeyLB->setObjectName(u"KeyLB"_s);
    KeyLB->setItemDelegate(new TQuickSearchKeyDelegate(KeyLB));
    KeyLB->setSelectionMode(QAbstractItemView::SingleSelection);
    KeyEd = new QLineEdit(this);
    KeyEd->setObjectName(u"KeyEd"_s);
    // Enter in the key field starts the same search as the button.
    connect(KeyEd, &QLineEdit::returnPressed, DoFindL, &QAction::trigger);
    WhatOpenLB = new QListWidget(this);
    WhatOpenLB->setObjectName(u"WhatOpenLB"_s);
    // Room for the two choices plus some space for the frame.
    WhatOpenLB->setMaximumHeight(WhatOpenLB->fontMetrics().height() * 3);
    DeptMarker = new QLabel(u"Τμήμα"_s, this);
    DeptMarker->setObjectName(u"DeptMarker"_s);
    DeptMarker->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε τόσο "
                           "εσείς\r\nόσο και κάθε υπόθεση."_s);
    DeptMarker->setVisible(false);
    FindB = quickSearchButton(DoFindL);
    ExitB = quickSearchButton(DoExitL);
    PrintB = quickSearchButton(DoPrintL);
    ComplexB = quickSearchButton(DoComplexL);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Αναζήτηση με βάση:"_s, this));
    layout->addWidget(KeyLB, 1);
    auto *keyLine = new QHBoxLayout;
    keyLine->addWidget(KeyEd, 1);
    keyLine->addWidget(DeptMarker);
    layout->addLayout(keyLine);
    layout->addWidget(WhatOpenLB);
    auto *buttons = new QGridLayout;
    buttons->addWidget(FindB, 0, 0);
    buttons->addWidget(ComplexB, 0, 1);
    buttons->addWidget(PrintB, 1, 0);
    buttons->addWidget(ExitB, 1, 1);
    layout->addLayout(buttons);
}

void TVell_getYpothSimpleF::addHeading(const QString &text)
{
    auto *item = new QListWidgetItem(text, KeyLB);
    item->setData(Qt::UserRole, int(KindHeading));
    // Enabled but not selectable: the heading is not greyed, yet it cannot be selected. It can
    // still become the current item, which is why Get_Search_Kind checks for it.
    item->setFlags(Qt::ItemIsEnabled);
}

void TVell_getYpothSimpleF::addKind(const QString &text, int kind)
{
    auto *item = new QListWidgetItem(text, KeyLB);
    item->setData(Qt::UserRole, kind);
}

// The number kept with each field name becomes the line's kind, and Create_RecSet later hands that
// same number to the builder as the field's ID.
void TVell_getYpothSimpleF::addUserFields(int groupType)
{
    TOxalStrings fields;
    Vell_FillUsrFieldList(fields, groupType, QString(), true, true);
    for (qsizetype i = 0; i < fields.Count(); ++i)
        addKind(fields.Strings(i), int(fields.Objects(i)));
}

void TVell_getYpothSimpleF::Fill_KeyList()
{
    KeyLB->clear();
    addHeading(u"Βασικά Πεδία"_s);
    addKind(u"(Alt+) 1:   ID Υπόθεσης"_s, KindCaseID);
    addKind(u"(Alt+) 2:   Κωδ. Φακ. Α' Υπόθεσης"_s, KindArc1);
    addKind(u"(Alt+) 3:   Κωδ. Φακ. Β' Υπόθεσης"_s, KindArc2);
    addKind(u"(Alt+) 4:   Ονοματεπωνύμου Πελάτου"_s, KindCustName);
    addKind(u"(Alt+) 5:   Ονοματεπωνύμου Αντιδίκου"_s, KindAntiName);
    addHeading(u"Οριζόμενα Αλφαριθμητικά"_s);
    addUserFields(10000);
    addHeading(u"Οριζόμενα Αριθμητικά"_s);
    addUserFields(10200);
    // The list asks for room for all its lines, up to 35. Three headings and five fixed keys make
    // 8 lines without office fields; with 40 such fields there are 48, so the height stops at 35
    // and the rest scrolls. Every line is taken to be as high as the first.
    const int lines = std::min(int(KeyLB->count()), quickSearchVisibleLines);
    KeyLB->setMinimumHeight(KeyLB->sizeHintForRow(0) * lines + 2 * KeyLB->frameWidth());
}

// The order of the lines matters: OpenCaseCard and OpenCaseActions are used directly as row
// numbers.
void TVell_getYpothSimpleF::Fill_WhatOpenList()
{
    WhatOpenLB->clear();
    WhatOpenLB->addItem(u"[Alt+K] Φόρμα Κάρτας Υπόθεσης"_s);
    WhatOpenLB->addItem(u"[Alt+E] Φόρμα Ενεργειών Υπόθεσης"_s);
}

// The lists are filled before the saved choices are applied, as a choice can only be set on lines
// that exist. CreateMDI does not do this, so whoever creates the window has to call it.
void TVell_getYpothSimpleF::Prepare()
{
    Fill_KeyList();
    Fill_WhatOpenList();
    ReadPosSize_FromIni();
    SelectKeyKind(IniReadInteger(u"KeyUsed"_s, KindCaseID));
    SelectWhatOpen(IniReadInteger(u"WhatOpen"_s, OpenCaseCard));
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RQ});
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    DeptMarker->setVisible(Criterio_Dept);
    SetBasCaption(u"Επιλογή / Αναζήτηση Υποθέσεων (Απλή)"_s);
    KeyEd->setFocus();
}

// Looks the kind up by its stored number, not by its row, so the choice survives a change in the
// number of office fields. A heading is never chosen, and a kind no longer in the list, such as a
// saved field since removed, leaves no line current.
void TVell_getYpothSimpleF::SelectKeyKind(int kind)
{
    for (int row = 0; row < KeyLB->count(); ++row)
        if (KeyLB->item(row)->data(Qt::UserRole).toInt() == kind && kind != KindHeading) {
            KeyLB->setCurrentRow(row);
            return;
        }
    KeyLB->setCurrentRow(-1);
}

// Gives -1 when no line is current, which Get_Search_Kind and FormClose replace with the case ID.
int TVell_getYpothSimpleF::SelectedKeyKind() const
{
    const QListWidgetItem *item = KeyLB->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Any number other than OpenCaseActions falls back to the card, so an odd value from the settings
// still gives a valid row.
void TVell_getYpothSimpleF::SelectWhatOpen(int what)
{
    WhatOpenLB->setCurrentRow(what == OpenCaseActions ? OpenCaseActions : OpenCaseCard);
}

int TVell_getYpothSimpleF::SelectedWhatOpen() const
{
    return WhatOpenLB->currentRow() == OpenCaseActions ? OpenCaseActions : OpenCaseCard;
}

// Settles Search_Kind and fills KeyInt for a case ID or KeyStr for the other kinds, so only one of
// the two belongs to the current search. False means the user has already been told why.
bool TVell_getYpothSimpleF::Get_Search_Kind()
{
    if (SelectedKeyKind() < 0)
        SelectKeyKind(KindCaseID);
    Search_Kind = SelectedKeyKind();
    if (Search_Kind == KindHeading) {
        quickSearchWarning(u"Η Επιλογή σας δεν μπορεί να χρησιμοποιηθεί ως Κριτήριο Αναζήτησης!"_s);
        return false;
    }
    if (Search_Kind == KindCaseID) {
        // Text that is no whole number, or one too large for an int, does not stop the search:
        // "12a" becomes -1, and the search runs with that ID.
        bool isInteger = false;
        KeyInt = KeyEd->text().trimmed().toInt(&isInteger);
        if (!isInteger)
            KeyInt = -1;
        return true;
    }
    KeyStr = KeyEd->text().trimmed();
    return minimumLengthMet();
}

// Three characters are needed for the file codes, one for number fields and five for names and the
// other office fields. "Παπ" thus passes as a file code but is refused as a name. KeyStr is
// already trimmed, so blanks around it do not count.
bool TVell_getYpothSimpleF::minimumLengthMet()
{
    int minimum = 5;
    if (Search_Kind == KindArc1 || Search_Kind == KindArc2)
        minimum = 3;
    else if (IsUserNumberKind(Search_Kind))
        minimum = 1;
    if (KeyStr.length() >= minimum)
        return true;
    quickSearchWarning(u"Απαιτούνται τουλάχιστον %1 χαρακτήρες!"_s.arg(minimum));
    return false;
}

// The key as the criterion compares it; null, after the message, when a
// number field's key is not a number of the workstation's format.
QVariant TVell_getYpothSimpleF::searchValue()
{
    if (Search_Kind == KindCaseID)
        return KeyInt;
    if (!IsUserNumberKind(Search_Kind))
        return KeyStr;
    bool isNumber = false;
    // Follows the workstation's separators: with Greek settings "1.234,5" is read as 1234.5, while
    // "12abc" is refused.
    GivenFloatkey = QLocale::system().toDouble(KeyStr, &isNumber);
    if (!isNumber) {
        quickSearchWarning(u"'%1' δεν είναι έγκυρος αριθμός!"_s.arg(KeyStr));
        return QVariant();
    }
    return GivenFloatkey;
}

// False means the key was refused and the user has seen why. True says only that the search was
// tried: a server error or an absent data module shows as RecSetID -1, which the caller has to
// test.
bool TVell_getYpothSimpleF::Create_RecSet()
{
    if (!Get_Search_Kind())
        return false;
    const QVariant key = searchValue();
    if (key.isNull())
        return false;
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    // The complex search fills the action and collection parts of this same builder, so they are
    // replaced as well; otherwise its last criteria could narrow this search.
    builder.ZeroAll();
    builder.CAEN_Info = TGet_ZephCases_ByEnerg();
    builder.CACOLL_Info = TGet_ZephCases_ByColl();
    // The key is given as both first and second value. Fixed kinds go in by field name, the
    // office's fields by their number.
    if (Search_Kind <= KindAntiName)
        builder.Add_Crit(quickSearchFieldName(Search_Kind), key, 0, key);
    else
        builder.Add_CritWithID(Search_Kind, key, 0, key);
    builder.Make_Query();
    RecSetID = -1;
    RecSetCount = 0;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return true;
    try {
        dm->RecSet_make(CaseSetType, 0, u"-"_s, builder.QueryText(), RecSetID, RecSetCount);
    } catch (const EOxalServerError &) {
        RecSetID = -1;
    }
    return true;
}

// Gives 0 for an empty set. Without an ordering the answer is definite only for a set of one case,
// which is how DoFindLExecute uses it.
int TVell_getYpothSimpleF::firstCaseOfSet()
{
    RQ->close();
    RQ->setSQL(u"select first 1 RSD_REC from T_RECSET_DET where RSD_RECSET=%1"_s.arg(RecSetID));
    RQ->OxalOpen();
    return RQ->isEmpty() ? 0 : RQ->fieldByName(u"RSD_REC"_s).asInteger();
}

void TVell_getYpothSimpleF::DoFindLExecute()
{
    TOxalWaitCursor wait;
    if (!Create_RecSet())
        return;
    if (RecSetID < 0) {
        quickSearchWarning(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return;
    }
    if (RecSetCount == 0) {
        OxalInfoMessage(u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
        return;
    }
    // Only a search by case ID goes straight to the case. One hit by name, code or office field
    // still opens the list, where the user can see whether it is the case meant.
    if (RecSetCount > 1 || Search_Kind != KindCaseID) {
        Vell_Routes().Records.Vell_ShowCaseListOfSet.Run(u"Λίστα Υποθέσεων"_s, RecSetID);
        return;
    }
    const int caseID = firstCaseOfSet();
    if (caseID <= 0)
        return;
    if (SelectedWhatOpen() == OpenCaseActions)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(u"Ενέργειες Υπόθεσης"_s, caseID, false);
    else
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Κάρτα Υπόθεσης"_s, caseID);
}

void TVell_getYpothSimpleF::DoExitLExecute()
{
    CloseWindow();
}

// What the hits should be printed as is not settled: the set is made as the
// search makes it, and nothing more.
void TVell_getYpothSimpleF::DoPrintLExecute()
{
    TOxalWaitCursor wait;
    Create_RecSet();
}

void TVell_getYpothSimpleF::DoComplexLExecute()
{
    // Mode 1 is the value by which Vell_SelectCases chooses the complex search. It is set before
    // the holder runs, and the redraw pause ends with this block.
    if (Vell_ApplInfo && Vell_ApplInfo->SelectCaseComplex_Holder) {
        Vell_ApplInfo->OnTheFly.SelectCases_Mode = 1;
        TQuickSearchRedrawPause pause;
        Vell_ApplInfo->SelectCaseComplex_Holder();
    }
    // Closes this window even when no complex search is registered to take its place.
    CloseWindow();
}

void TVell_getYpothSimpleF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // With no line current the case ID is saved, so the next opening starts with a usable key.
    IniWriteInteger(u"KeyUsed"_s, SelectedKeyKind() < 0 ? KindCaseID : SelectedKeyKind());
    IniWriteInteger(u"WhatOpen"_s, SelectedWhatOpen());
    TVell_FormF::FormClose(Action);
}

void Vell_ShowQuickCaseSearch()
{
    TOxalFormF *open = nullptr;
    // An open simple search is brought forward instead of making a second one, and it is not
    // prepared again, so its typed key and choices stay.
    if (ShowOpenWindow(TVell_getYpothSimpleF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_getYpothSimpleF>(TVell_getYpothSimpleF::WindowKind, 0, false, false);
    if (!window)
        return;
    // Lists, saved size and choices are in place before the window appears.
    window->Prepare();
    window->show();
    // Prepare set the focus while the window was still hidden; it is set again now so that typing
    // goes to the key field.
    window->KeyEd->setFocus();
}

// Opens the search the user's settings ask for. They are loaded first because the mode tested
// below depends on them, and without a registered complex search the simple one opens even in mode
// 1.
void Vell_SelectCases()
{
    Vell_LoadSelectCasesSettings();
    TQuickSearchRedrawPause pause;
    if (Vell_ApplInfo->OnTheFly.SelectCases_Mode == 1 && Vell_ApplInfo->SelectCaseComplex_Holder)
        Vell_ApplInfo->SelectCaseComplex_Holder();
    else
        Vell_ShowQuickCaseSearch();
}
