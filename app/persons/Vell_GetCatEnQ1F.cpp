/*
 * Lets the user pick an action type by typing the start of its code. Fill copies the coded types
 * from the shared cache ETypesT into the memory table RamT, and SetKey narrows that copy through a
 * filter that reads m_key. A pick by Enter, double click or the toolbar ends in GetLExecute, which
 * checks the type against the cache again before calling CallBackWind. Vell_QuickSelectEnType
 * prepares a new window once, while purpose, caller and caption are set on each call.
 */
#include "Vell_GetCatEnQ1F.h"

#include "Vell_EnTypesF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString QuickSection = u"SELECT_ENTYPE_QUICK1"_s;
const QString QuickOnKey = u"QuickOn"_s;
const QString QuickLayoutFile = u"SelectEnType_Quick.ini"_s;
const QString QuickNoRootPick = u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s;

} // namespace

TGetCatEnQ1F::TGetCatEnQ1F(QWidget *parent)
    : TVell_FormF(parent)
    , RamT(new TOxalDataSet(this))
{
    // The grid shows Code, Descr and SecondLev. ID serves the pick, and TreeCode is kept with the
    // row but has no column.
    RamT->addFields({{u"Code"_s, TOxalFieldType::String, 15}, {u"Descr"_s, TOxalFieldType::String, 100},
                     {u"ID"_s, TOxalFieldType::Integer}, {u"TreeCode"_s, TOxalFieldType::String, 12},
                     {u"SecondLev"_s, TOxalFieldType::String, 100}});
    // The filter looks at m_key when it runs, so a new key needs just refreshFilter and not a new
    // filter. An empty key lets all rows through.
    RamT->setFilter([this](const TOxalDataSet &rows) {
        return m_key.isEmpty() || rows.fieldByName(u"Code"_s).asString().startsWith(m_key);
    });
    buildWidgets();
}

TGetCatEnQ1F::~TGetCatEnQ1F() = default;

void TGetCatEnQ1F::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *tools = new TOxalWrappingToolBar(this);
    // Builds a toolbar action and connects it. The handler is declared auto because each lambda
    // has a type of its own.
    const auto action = [this, tools](const QString &name, const QString &text, auto handler) {
        auto *made = new QAction(text, this);
        made->setObjectName(name);
        connect(made, &QAction::triggered, this, handler);
        tools->addAction(made);
        return made;
    };
    GetL = action(u"GetL"_s, u"Επιλογή"_s, [this] { GetLExecute(); });
    Get_MOL = action(u"Get_MOL"_s, u"Επιλογή Μ.Ο."_s, [] {});
    RefreshL = action(u"RefreshL"_s, u"Ανανέωση από Αρχείο"_s, [this] { RefreshLExecute(); });
    EditL = action(u"EditL"_s, u"Επεξεργασία"_s, [this] { EditLExecute(); });
    auto *keyRow = new QHBoxLayout;
    KeyEd = new QLineEdit(this);
    KeyEd->setObjectName(u"KeyEd"_s);
    auto *keyLabel = new QLabel(u"Κωδικός Ενέργειας:"_s, this);
    keyLabel->setBuddy(KeyEd);
    QuickCh = new QCheckBox(u"Γρήγορη Επιλογή"_s, this);
    QuickCh->setObjectName(u"QuickCh"_s);
    // This is the start value; Vell_QuickSelectEnType replaces it with the stored one when it
    // creates the window.
    QuickCh->setChecked(true);
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(KeyEd, 1);
    keyRow->addWidget(QuickCh);
    Grid = new TOxalGrid(this);
    Grid->setObjectName(u"Grid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    layout->addWidget(tools);
    layout->addLayout(keyRow);
    layout->addWidget(Grid, 1);
    // textChanged also reports changes made by code, so clearing the edit in RefreshLExecute
    // resets the key too.
    connect(KeyEd, &QLineEdit::textChanged, this, [this](const QString &text) { SetKey(text); });
    connect(KeyEd, &QLineEdit::returnPressed, this, [this] { keyEnter(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { GetLExecute(); });
    resize(520, 420);
}

void TGetCatEnQ1F::setUpGrid()
{
    const QList<std::tuple<QString, QString, int>> columns = {
        {u"Code"_s, u"Κωδικός"_s, 80}, {u"Descr"_s, u"Περιγραφή Είδους Ενέργειας"_s, 240},
        {u"SecondLev"_s, u"Κατηγορία"_s, 160}};
    for (const auto &[field, caption, width] : columns) {
        TOxalGridColumn *column = View1->createColumn(field);
        column->fieldName = field;
        column->caption = caption;
        column->width = width;
        column->editing = false;
    }
    // The view is told of its new columns before the table is attached. The view arrays are set
    // here as well, so this method must come before Custom_ReStore_Views.
    View1->columnsChanged();
    View1->setEditing(false);
    View1->setCellSelection(false);
    View1->setDataSet(RamT);
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
}

void TGetCatEnQ1F::Fill()
{
    // RefreshLExecute fills the table again, so it is closed and reopened before rows are added.
    RamT->close();
    RamT->open();
    const TVellGlobF *globals = Vell_GlobalsForm();
    if (globals && globals->ETypesT->isActive()) {
        // The cache is read by row and field index instead of moving its current record, since
        // other windows share it. The field indexes are looked up once, outside the loop.
        const TOxalDataSet &types = *globals->ETypesT;
        const int code = types.fieldIndex(u"ET_CODE"_s);
        const int descr = types.fieldIndex(u"ET_DESCR"_s);
        const int id = types.fieldIndex(u"ET_ID"_s);
        const int tree = types.fieldIndex(u"ET_TREECODE"_s);
        for (int row = 0; row < types.recordCount(); ++row) {
            // The code gets the same trimming and capitals as the key in SetKey; otherwise a code
            // stored in small letters would not match what is typed.
            const QString typeCode = Uni_UpperCase(types.stringAt(row, code).trimmed());
            // A type without a code cannot be found by code and is left out.
            if (typeCode.isEmpty())
                continue;
            // Declared inside the loop, so a group found for one type cannot carry over to the
            // next.
            QString group;
            Get_ET_2ndLevelDescr(types.stringAt(row, tree), group);
            RamT->append();
            RamT->fieldByName(u"Code"_s).setString(typeCode);
            RamT->fieldByName(u"Descr"_s).setString(types.stringAt(row, descr));
            RamT->fieldByName(u"ID"_s).setValue(types.valueAt(row, id));
            RamT->fieldByName(u"TreeCode"_s).setString(types.stringAt(row, tree));
            RamT->fieldByName(u"SecondLev"_s).setString(group);
            RamT->post();
        }
    }
    // Sorting and filtering come after the rows are in, and then the first shown row becomes the
    // current one.
    RamT->sortOn(u"Code"_s);
    RamT->setFiltered(true);
    RamT->refreshFilter();
    RamT->first();
}

// The text " ab" becomes the key AB, so the codes AB1 and AB2 stay and B1 disappears. Going to the
// first row makes the best placed match the one that a pick takes.
void TGetCatEnQ1F::SetKey(const QString &text)
{
    m_key = Uni_UpperCase(text.trimmed());
    RamT->refreshFilter();
    RamT->first();
}

// Gives 0 while the table is closed. keyEnter relies on this being the number of rows left by the
// filter.
int TGetCatEnQ1F::ShownRows() const
{
    return RamT->isActive() ? RamT->recordCount() : 0;
}

// Enter in the code edit picks straight away if the quick box is ticked and exactly one row is
// left. With no row, or with two or more, it does nothing and the user goes on typing or uses the
// grid.
void TGetCatEnQ1F::keyEnter()
{
    if (!QuickCh->isChecked() || ShownRows() != 1)
        return;
    RamT->first();
    GetLExecute();
}

// A type deleted meanwhile is no longer in the cache and is passed over.
void TGetCatEnQ1F::GetLExecute()
{
    if (!RamT->isActive() || RamT->isEmpty() || !Appl_Info)
        return;
    const int ID = RamT->fieldByName(u"ID"_s).asInteger();
    const TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->ETypesT->lookup(u"ET_ID"_s, {ID}, u"ET_ID"_s).isValid())
        return;
    // Must come before the level test: it looks up the type, and the test then reads the tree code
    // from Var_Arr[2].
    Get_ET_Descr(ID);
    // A type at level 1 is a general category and is refused with a message, unless the purpose is
    // 2. With purpose 0, a type at level 2 passes and one at level 1 does not.
    if (Get_TreeCode_Level(Appl_Info->Var_Arr[2].toString()) == 1 && CallingPurpose != PurposeAnyLevel) {
        OxalMessageDlg(QuickNoRootPick, mkInformation, {u"Ά&κυρο"_s}, 1);
        return;
    }
    // The caller receives this window and its kind, with no data in the third argument. Without a
    // caller the pick has no effect.
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, nullptr);
}

// The list is rebuilt while the old key still stands; clearing the edit then runs SetKey with an
// empty text and shows the full list.
void TGetCatEnQ1F::RefreshLExecute()
{
    Fill();
    KeyEd->clear();
}

// The list here is a copy, so it stays as it is until it is filled again.
void TGetCatEnQ1F::EditLExecute()
{
    Vell_DefineEnTypes();
}

bool TGetCatEnQ1F::FormKeyDown(QKeyEvent *event)
{
    // This covers Enter in the grid. Enter in the code edit arrives through returnPressed and
    // keyEnter.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && View1->table()->hasFocus()) {
        GetLExecute();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TGetCatEnQ1F::FormClose(TOxalCloseAction &Action)
{
    // The settings are written before the base class goes on with the close.
    WritePosSize_ToIni();
    iniWriteBool(QuickOnKey, QuickCh->isChecked());
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void Vell_QuickSelectEnType(const QString &caption, TVell_FormF *caller, int purpose)
{
    // The cast gives null if no window is found or if it is of another class, and a new picker is
    // then made.
    auto *picker = qobject_cast<TGetCatEnQ1F *>(Find_WindowForm(TGetCatEnQ1F::WindowKind, 0));
    const bool created = !picker;
    if (created)
        picker = TOxalFormF::CreateMDI<TGetCatEnQ1F>(TGetCatEnQ1F::WindowKind, 0, false, false);
    if (!picker)
        return;
    // Set on reuse too, because the open window may have served a caller with another purpose.
    picker->CallingPurpose = purpose;
    picker->Get_MOL->setVisible(false);
    picker->GetL->setEnabled(true);
    if (created) {
        if (Appl_Info && Appl_Info->FilesInfo)
            picker->TheGridIniName = Appl_Info->FilesInfo->Private_Path + QuickLayoutFile;
        // The section must be set before the position and the quick box are read from it.
        picker->IniSection = QuickSection;
        picker->ReadPosSize_FromIni();
        picker->QuickCh->setChecked(picker->IniReadDefBool(QuickOnKey, true));
        // The order matters: the columns and view arrays first, then the rows, then the stored
        // layout on top of both.
        picker->setUpGrid();
        picker->Fill();
        picker->Custom_ReStore_Views();
    }
    picker->CallBackWind = caller;
    picker->SetBasCaption(caption);
    // A null caller is allowed and leaves the kind at 0.
    picker->CallBackWindKind = caller ? caller->internWindKind : 0;
    picker->show();
    picker->BringToFront();
    picker->KeyEd->setFocus();
}
