/*
 * Builds a criteria window row by row and turns the ticked rows into a server-side record set.
 * Each add method creates an input with its check box and stores a closure that makes the row's
 * SQL condition, so the text is composed from the inputs' values at search time. A search then
 * runs through Make_Where, SearchSQL and Create_RecSet to the derived class's showList. Prepare
 * restores the stored criteria and FormClose stores them again; derived classes have to add their
 * rows before Prepare, because restoring works on the controls that exist.
 */
#include "Vell_BaseSelPropF.h"

#include "Vell_CriteriaControls.h"

#include <OxalStrHlder.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Vell_CatVarF.h>
#include <Vell_CriteriaFiles.h>
#include <Vell_PickerButtons.h>
#include <Vell_RecTypes.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int selPropSetVisibility = 1;

// The action is added to its owner because a shortcut only works on an action that belongs to a
// widget. The context limits it to focus inside this window, so Escape here does not compete with
// the same key in another open window.
QAction *selPropAction(QWidget *owner, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

QPushButton *selPropButton(QWidget *parent, QAction *action)
{
    auto *button = new QPushButton(action->text(), parent);
    // The click goes through the action, so button and shortcut run the same code, and a disabled
    // action ignores both.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

TVell_BaseSelPropF::TVell_BaseSelPropF(const TVell_PropSearchKind &kind, QWidget *parent)
    : TVell_FormF(parent)
    , Kind(kind)
    , Criteria(new TOxalStrHolder(this))
{
    IniSection = kind.Section;
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    CriteriaPage = new QWidget(Pages);
    CriteriaPage->setObjectName(u"CriteriaPage"_s);
    m_grid = new QGridLayout(CriteriaPage);
    m_grid->setColumnStretch(1, 1);
    Pages->addTab(CriteriaPage, u"Κριτήρια"_s);
    // The buttons must exist before the bottom row is laid out below.
    buildButtons();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ClearAllB);
    buttons->addStretch();
    buttons->addWidget(SearchB);
    buttons->addWidget(CloseB);
    layout->addLayout(buttons);
    resize(620, 520);
}

TVell_BaseSelPropF::~TVell_BaseSelPropF() = default;

void TVell_BaseSelPropF::buildButtons()
{
    DoSearchL = selPropAction(this, u"Αναζήτηση "_s, {});
    CloseL = selPropAction(this, u"Κλείσιμο"_s, QKeySequence(Qt::Key_Escape));
    ClearAllL = selPropAction(this, u"Εκκαθάριση Όλων των Επιλογών"_s, QKeySequence(Qt::CTRL | Qt::Key_Home));
    SearchB = selPropButton(this, DoSearchL);
    SearchB->setObjectName(u"SearchB"_s);
    SearchB->setDefault(true);
    SearchB->setAutoDefault(true);
    CloseB = selPropButton(this, CloseL);
    CloseB->setObjectName(u"CloseB"_s);
    ClearAllB = selPropButton(this, ClearAllL);
    ClearAllB->setObjectName(u"ClearAllB"_s);
    connect(DoSearchL, &QAction::triggered, this, &TVell_BaseSelPropF::DoSearchLExecute);
    connect(CloseL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(ClearAllL, &QAction::triggered, this, &TVell_BaseSelPropF::ClearAllLExecute);
}

TOxalHTMLCheckBox *TVell_BaseSelPropF::addRow(const QString &name, const QString &caption, QWidget *input)
{
    auto *check = new TOxalHTMLCheckBox(CriteriaPage);
    // The suffix is the contract with checkOf, which finds the check box by this object name: a
    // row named "City" gets "CityCh".
    check->setObjectName(name + u"Ch"_s);
    check->SetCaption(caption);
    // An empty QGridLayout already reports one row, so the first criterion lands in row 1, the
    // next in row 2, and so on. Rows therefore appear in the order they are added.
    const int row = m_grid->rowCount();
    m_grid->addWidget(check, row, 0);
    m_grid->addWidget(input, row, 1);
    return check;
}

TOxalEdit *TVell_BaseSelPropF::addText(const QString &name, const QString &caption, const QString &column)
{
    auto *edit = new TOxalEdit(CriteriaPage);
    edit->setObjectName(name + u"E"_s);
    TOxalHTMLCheckBox *check = addRow(name, caption, edit);
    // Typing updates the row's check box, but not while Trap_changes is off, as it is when Prepare
    // or ClearAllLExecute sets many controls at once.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, check] {
        if (Trap_changes)
            Interact_Check_Edit(edit, check);
    });
    m_texts.append({edit, check});
    // The quotes are doubled by the pattern, so a typed quote cannot end the literal.
    m_criteria.append({check, [edit, column] {
                           return u"(%1 like '%2')"_s.arg(column, Oxal_LikePatternUpper(edit->text().trimmed()));
                       }});
    return edit;
}

TOxalDateFromTo *TVell_BaseSelPropF::addRange(const QString &name, const QString &caption, const QString &column)
{
    auto *range = new TOxalDateFromTo(CriteriaPage);
    range->setObjectName(name + u"DFT"_s);
    range->SQLField = column;
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    TOxalHTMLCheckBox *check = addRow(name, caption, range);
    m_ranges.append({range, check});
    m_criteria.append({check, [range] { return range->SQLScript(); }});
    return range;
}

TOxalBitBtn *TVell_BaseSelPropF::addCategory(const QString &name, const QString &caption, int subCategory,
                                            const QString &column)
{
    auto *button = new TOxalBitBtn(CriteriaPage);
    button->setObjectName(name + u"B"_s);
    Vell_MarkCategoryButton(button, subCategory);
    Vell_BtnShowVarCateg(button, 0, false);
    TOxalHTMLCheckBox *check = addRow(name, caption, button);
    connect(button, &QPushButton::clicked, this, [this, button, caption] { pickCategory(button, caption); });
    m_categories.append({button, check});
    // The column is filled in first and the number second, so column X with the chosen value 5
    // gives (X=5).
    m_criteria.append({check, [button, column] { return u"(%1=%2)"_s.arg(column).arg(button->IntValue); }});
    return button;
}

std::pair<TOxalNumEdit *, TOxalNumEdit *>
TVell_BaseSelPropF::addPair(const QString &name, const QString &caption, int decimals,
                            std::function<QString(double, double)> condition)
{
    auto *pair = new QWidget(CriteriaPage);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    TOxalNumEdit *edits[2];
    const QString ends[2] = {u"FromE"_s, u"ToE"_s};
    for (int i = 0; i < 2; ++i) {
        edits[i] = new TOxalNumEdit(pair);
        edits[i]->setObjectName(name + ends[i]);
        edits[i]->SetDecimals(decimals);
        edits[i]->SetThousands(true);
        row->addWidget(edits[i]);
    }
    row->addStretch();
    TOxalHTMLCheckBox *check = addRow(name, caption, pair);
    TOxalNumEdit *from = edits[0];
    TOxalNumEdit *to = edits[1];
    // The closure holds its own copy of the condition function, since the parameter is gone when
    // the search calls it. Both values are passed on as they stand; empty or reversed bounds are
    // for that function to deal with.
    m_criteria.append({check, [from, to, condition] { return condition(from->Value(), to->Value()); }});
    return {from, to};
}

// Null when no criterion has that name, so callers must pass the name given to the add method.
TOxalHTMLCheckBox *TVell_BaseSelPropF::checkOf(const QString &name) const
{
    return findChild<TOxalHTMLCheckBox *>(name + u"Ch"_s);
}

void TVell_BaseSelPropF::pickCategory(TOxalBitBtn *button, const QString &caption)
{
    // The picker answers later through CallBack, which does not say which button asked, so the
    // button is remembered here. Two buttons with the same list are told apart only by this.
    m_lastCategory = button;
    Vell_SelectVarCateg(QString(caption).remove(u':'), Vell_CategoryButtonList(button), this);
}

bool TVell_BaseSelPropF::FormKeyDown(QKeyEvent *event)
{
    const bool plainEnter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier;
    // Enter on a focused button is left to the base class, so that it can act on that button, such
    // as Close, instead of starting a search.
    if (!plainEnter || qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        return TVell_FormF::FormKeyDown(event);
    DoSearchL->trigger();
    return true;
}

void TVell_BaseSelPropF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    // An answer is accepted only if its code is the base plus the list of the button that asked:
    // for list 7 that is 20000 + 7 = 20007. The QPointer turns null if the button is destroyed
    // meanwhile, and the answer is then dropped.
    if (!m_lastCategory || !Appl_Info || What != PickerAnswerBase + Vell_CategoryButtonList(m_lastCategory))
        return;
    Vell_BtnShowVarCateg(m_lastCategory, Appl_Info->Var_Arr[0].toInt(), true);
    // Choosing a category also ticks its row, so the choice takes part in the next search without
    // a second click.
    for (const auto &[button, check] : m_categories)
        if (button == m_lastCategory)
            check->SetChecked(true);
}

void TVell_BaseSelPropF::Prepare()
{
    // Without the application info the file name stays empty; nothing is read here and FormClose
    // writes no file.
    if (Appl_Info && Appl_Info->FilesInfo)
        CriteriaFileName = Appl_Info->FilesInfo->Private_Path + Kind.CriteriaFile;
    ReadPosSize_FromIni();
    if (QFileInfo::exists(CriteriaFileName))
        Criteria->SetStrings(Vell_ReadCriteriaFile(CriteriaFileName));
    // Restoring sets the text inputs, and their change handler would alter the check boxes being
    // restored. It stays off until UnTickEmpty has gone over the finished state.
    Trap_changes = false;
    Vell_ProcessControls(Pages, *Criteria, Kind.HolderSection, TVell_CriteriaMode::Restore);
    UnTickEmpty();
    Trap_changes = true;
    if (!m_texts.isEmpty())
        m_texts.first().first->setFocus();
}

void TVell_BaseSelPropF::SetCallerAndMessage(const QString &message, TOxalFormF *caller)
{
    CallBackWind = caller;
    Message = message;
    // A given message becomes the whole caption; otherwise the caption is made from the record
    // type's name.
    if (!message.isEmpty()) {
        SetBasCaption(message);
        return;
    }
    QString recType;
    Vell_Get_RecTypeCaption(Kind.RecType, recType);
    SetBasCaption(recType + u" ("_s + u"Εύρεση"_s + u")"_s);
}

// Covers the text and date rows only; the ticks of category and number rows are left as they are.
void TVell_BaseSelPropF::UnTickEmpty()
{
    for (const auto &[edit, check] : m_texts)
        Ctrl_Text(edit, check);
    for (const auto &[range, check] : m_ranges)
        Ctrl_DatesFromTo(range, check);
}

QStringList TVell_BaseSelPropF::Make_Where() const
{
    QStringList lines;
    // Conditions come out in the order the rows were added. With nothing ticked the list is still
    // empty when it reaches the WHERE step.
    for (const TCriterion &criterion : m_criteria)
        if (criterion.Check->Checked())
            lines << criterion.Condition();
    Oxal_MakeItWhereSQL(lines);
    return lines;
}

QString TVell_BaseSelPropF::SearchSQL() const
{
    return (Make_Join() + Make_Where()).join(u'\n');
}

bool TVell_BaseSelPropF::Create_RecSet()
{
    const QString sql = SearchSQL();
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    // Starting from -1 makes a missing data module end in the same error branch as a failed call,
    // and keeps the result of an earlier search from being taken for this one.
    RecSetID = -1;
    RecSetCount = 0;
    {
        // The inner block ends the wait cursor before a message box can open.
        TOxalWaitCursor wait;
        try {
            if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
                dm->RecSet_make_Plus(Kind.RecType, 0, selPropSetVisibility, QString(), sql, RecSetID, RecSetCount);
        } catch (const EOxalServerError &) {
            // The ID is reset because the call may have changed it before it threw.
            RecSetID = -1;
        }
    }
    if (RecSetID < 0) {
        OxalMessageDlgNoEsc(u"Σφάλμα κατά τον Υπολογισμό τoυ Set!"_s, mtaInformation, {u"Ά&κυρο"_s});
        return false;
    }
    // A set that was made but is empty counts as a failure too, so showList is never called with
    // zero records.
    if (RecSetCount == 0) {
        OxalMessageDlgNoEsc(u"Δεν βρέθηκε καμμία εγγραφή!"_s, mtaInformation, {u"&ΟΚ"_s});
        return false;
    }
    return true;
}

void TVell_BaseSelPropF::DoSearchLExecute()
{
    // Runs before the statement is built, because Make_Where looks only at the ticks.
    UnTickEmpty();
    if (Create_RecSet())
        showList(RecSetID, RecSetCount);
}

void TVell_BaseSelPropF::ClearAllLExecute()
{
    // As in Prepare, the change handler is off while the inputs are emptied, and the ticks are put
    // in order once at the end.
    Trap_changes = false;
    Vell_ProcessControls(Pages, *Criteria, Kind.HolderSection, TVell_CriteriaMode::Clear);
    UnTickEmpty();
    Trap_changes = true;
}

void TVell_BaseSelPropF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // The controls must be stored into the holder first, since the file is written from the
    // holder's lines. A failed write is reported but does not stop the window from closing.
    Vell_ProcessControls(Pages, *Criteria, Kind.HolderSection, TVell_CriteriaMode::Store);
    QString error;
    if (!CriteriaFileName.isEmpty() && !Vell_WriteCriteriaFile(CriteriaFileName, Criteria->Strings(), error))
        OxalInfoMessage(error);
    TVell_FormF::FormClose(Action);
}
